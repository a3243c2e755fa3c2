/*
 * Holds the add-on group endpoint paths as inline constants, so files including this header share
 * one definition of each.
 */
#pragma once

#include <QString>

inline const QString groupListPath = QStringLiteral("/api/v1/vendor/addon-group");
inline const QString groupStorePath = QStringLiteral("/api/v1/vendor/addon-group/store");
inline const QString groupUpdatePath = QStringLiteral("/api/v1/vendor/addon-group/update");
inline const QString groupDeletePath = QStringLiteral("/api/v1/vendor/addon-group/delete");
