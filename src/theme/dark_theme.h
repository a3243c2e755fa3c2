/*
 * Declares the builder of the dark theme around an accent colour.
 */
#pragma once

#include <QColor>

#include "theme/app_theme.h"

AppTheme buildDarkTheme(const QColor& accent);
