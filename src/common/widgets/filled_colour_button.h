#pragma once

#include <QString>

class QColor;
class QPushButton;
class QWidget;

// A push button filled with a fixed colour (the colour a payment means or a status carries), its
// caption white and bold; switched off, the colour fades.
QPushButton* filledColourButton(const QString& text, const QColor& colour, QWidget* parent);
