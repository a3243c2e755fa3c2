#pragma once

#include <QColor>

#include "common/widgets/application_theme.h"
#include "theme/dark_theme.h"
#include "theme/light_theme.h"

// The cash register's screen tests draw in the program's own theme, light or dark, with the
// accent a restaurant would pick.
namespace CaixaScreenTestTheme {

inline void apply(bool dark) {
    const QColor accent(0xFF, 0x7A, 0x00);
    applyApplicationTheme(dark ? buildDarkTheme(accent) : buildLightTheme(accent));
}

}  // namespace CaixaScreenTestTheme
