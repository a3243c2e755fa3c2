#pragma once

#include "common/controllers/theme_controller.h"
#include "helper/get_di.h"
#include "theme/app_theme.h"
#include "theme/dark_theme.h"
#include "theme/light_theme.h"

// The theme in force, for screens that pick colours by role. Before the theme controller exists
// (tests, the first frames) the light theme of the default accent colour stands in.
inline AppTheme currentShellTheme() {
    if (auto* theme = Get::tryFind<ThemeController>()) {
        return theme->darkTheme() ? buildDarkTheme(theme->accentColor())
                                  : buildLightTheme(theme->accentColor());
    }
    return buildLightTheme(ThemeController::defaultAccentColor);
}
