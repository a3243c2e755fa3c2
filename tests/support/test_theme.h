#pragma once

#include <QColor>

#include "common/controllers/theme_controller.h"
#include "common/widgets/application_theme.h"
#include "helper/get_di.h"
#include "support/event_loop.h"
#include "theme/dark_theme.h"
#include "theme/light_theme.h"
#include "util/app_constants.h"
#include "util/preferences_store.h"

// The look a screen test paints in: the application's palette and style sheet for the light or
// the dark theme, set the three ways the program itself comes to them. Header-only, so the test
// support library itself stays free of widgets; only GUI tests include it.
namespace TestTheme {

// The accent of the pictures that show the restaurant's own colour rather than the default one.
inline const QColor orangeAccent = QColor(0xFF, 0x7A, 0x00);

// The theme built straight from an accent, with no controller behind it.
inline void apply(bool dark, const QColor& accent = ThemeController::defaultAccentColor) {
    applyApplicationTheme(dark ? buildDarkTheme(accent) : buildLightTheme(accent));
}

// As a start finds it: the choice stored in the settings, a theme controller made anew over them
// and registered, and its theme applied.
inline ThemeController& applyStored(PreferencesStore& store, bool dark) {
    store.setBool(AppConstants::themeKey, dark);
    auto& theme = Get::putNew<ThemeController>(store);
    applyApplicationTheme(theme.theme());
    return theme;
}

// As the menu's switch does it: the registered theme controller turned to `dark`, its theme
// applied and the restyling it queued run.
inline void switchRegistered(bool dark) {
    auto& theme = Get::find<ThemeController>();
    if (theme.darkTheme() != dark) theme.toggleTheme();
    applyApplicationTheme(theme.theme());
    EventLoop::runQueued();
}

}  // namespace TestTheme
