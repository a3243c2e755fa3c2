#pragma once

class LocalizationController;

// The language screen's "save": puts the selected language in force, then closes the screen when
// it was opened from the menu, or marks the introduction as seen and opens the sign-in in its
// place; with no language selected it asks for one.
void saveSelectedLanguage(LocalizationController& controller, bool fromMenu);
