#pragma once

struct AppTheme;

// Puts a theme in force for the whole program: its palette, the one style sheet whose roles every
// screen chooses (setting it polishes every open widget again, so open screens follow), and the
// base font in pixels, so the system's text-size setting changes nothing.
void applyApplicationTheme(const AppTheme& theme);
