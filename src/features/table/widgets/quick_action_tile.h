#pragma once

#include <QString>

class QPushButton;
class QWidget;

// One entry of the free table's menu: the icon in its colour (ARGB, or FloorColours::themePrimary),
// the label ("<name>Caption"), a chevron at the end.
QPushButton* quickActionTile(quint32 colour, const QString& icon, const QString& label,
                             const char* name, QWidget* parent);
