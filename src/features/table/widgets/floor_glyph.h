#pragma once

#include <QString>

class QLabel;
class QWidget;

// A glyph of the icon font in a fixed colour (ARGB) of the floor.
QLabel* floorGlyph(const QString& icon, quint32 colour, int pixelSize, QWidget* parent);
