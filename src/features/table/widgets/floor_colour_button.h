#pragma once

#include <QString>

class QPushButton;
class QWidget;

// A button of the floor in a fixed colour (ARGB): filled (white text) or outlined (text and border
// in the colour), a glyph of the icon font before its caption ("<name>Caption");
// FloorColours::themePrimary gives the theme's own primary and outlined buttons.
QPushButton* floorColourButton(const QString& glyph, const QString& text, const char* name,
                               quint32 colour, bool filled, QWidget* parent);
