#pragma once

#include <QString>

// Code points of the Material icons the order board draws.
namespace OrderBoardIcons {
inline const QString scooter = QString(QChar(0xE91B));
inline const QString globe = QString(QChar(0xE80B));
inline const QString timer = QString(QChar(0xE425));
inline const QString warning = QString(QChar(0xE002));
inline const QString personOff = QString(QChar(0xE510));
inline const QString cashRegister = QString(QChar(0xF17E));
inline const QString storefront = QString(QChar(0xEA12));
inline const QString receipt = QString(QChar(0xE8B0));
inline const QString kanban = QString(QChar(0xEB7F));
inline const QString sidebar = QString(QChar(0xE949));
inline const QString bell = QString(QChar(0xE7F4));
inline const QString refresh = QString(QChar(0xE5D5));
inline const QString editNote = QString(QChar(0xE745));
inline const QString print = QString(QChar(0xE8AD));
inline const QString bin = QString(QChar(0xE872));
inline const QString arrowForward = QString(QChar(0xE5C8));
inline const QString arrowBack = QString(QChar(0xE5C4));
inline const QString openInNew = QString(QChar(0xE89E));
inline const QString check = QString(QChar(0xE5CA));
inline const QString hourglass = QString(QChar(0xE88B));
inline const QString qrCode = QString(QChar(0xEF6B));
inline const QString swap = QString(QChar(0xE8D4));
inline const QString clock = QString(QChar(0xE8B5));
inline const QString rider = QString(QChar(0xE9F9));
inline const QString cancel = QString(QChar(0xE5C9));
inline const QString note = QString(QChar(0xE06F));
inline const QString search = QString(QChar(0xE8B6));
inline const QString clear = QString(QChar(0xE14C));
inline const QString add = QString(QChar(0xE145));
}  // namespace OrderBoardIcons
