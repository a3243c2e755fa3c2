/*
 * Declares the builder of the light theme around an accent colour.
 */
#pragma once

#include <QColor>

#include "theme/app_theme.h"

AppTheme buildLightTheme(const QColor& accent);
