#pragma once

// Registers the ThemeController for creation on first lookup (the window's first build). Needs
// the preferences store registered before it.
void registerTheme();
