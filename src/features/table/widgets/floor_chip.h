#pragma once

#include <QString>

class QLabel;
class QWidget;

// A small rounded label of the floor: filled with the colour (ARGB) and white text, or a light
// tint with the text in the colour.
QLabel* floorChip(const QString& text, quint32 colour, bool filled, QWidget* parent);
