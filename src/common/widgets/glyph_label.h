#pragma once

#include <QString>

class QLabel;
class QWidget;

// A glyph of the icon font in a colour role of the application style sheet, centred in its label
// unless another alignment is given.
QLabel* glyphLabel(const QString& glyph, const char* role, int pixelSize, QWidget* parent,
                   Qt::Alignment alignment = Qt::AlignCenter);
