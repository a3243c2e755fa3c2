/*
 * Shares the path of the configuration endpoint between the splash tests.
 */
#pragma once

#include <QString>

inline const QString configPath = QStringLiteral("/api/v1/config");
