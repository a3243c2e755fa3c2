#pragma once

// The language feature: its repository and service under their interfaces (built at the start's
// first two stages) and the LocalizationController for its first lookup (the window's first
// build makes it). Needs the preferences store, the token store and the ApiClient registered.
void registerLanguage();
