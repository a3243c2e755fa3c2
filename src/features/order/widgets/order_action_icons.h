#pragma once

#include <QString>

// Code points of the Material icons the order actions and hand-over sheets draw.
namespace OrderActionIcons {
inline const QString doubleArrow = QString(QChar(0xEA50));
inline const QString arrowBack = QString(QChar(0xE5C4));
inline const QString undo = QString(QChar(0xE166));
inline const QString camera = QString(QChar(0xE3B0));
inline const QString photoLibrary = QString(QChar(0xE413));
inline const QString close = QString(QChar(0xE5CD));
inline const QString remove = QString(QChar(0xE872));
}  // namespace OrderActionIcons
