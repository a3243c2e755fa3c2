#pragma once

#include <QtGlobal>

class QPushButton;
class QWidget;

// The columns of the floor sheets' grids of tables.
inline constexpr int selectionGridColumns = 5;

// A square of a grid of tables to choose from: a table icon over the number in a light tint of
// the colour (ARGB); when selected, filled with the colour and a white tick instead of the icon.
QPushButton* selectableTableTile(quint32 colour, qint64 number, bool selected, const char* name,
                                 QWidget* parent);
