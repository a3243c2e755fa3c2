#pragma once

#include <QString>

class QPushButton;
class QWidget;

// A full-width filled button of the table settings: a glyph of the icon font before its caption
// ("<name>Caption").
QPushButton* captionedPrimaryButton(const QString& glyph, const QString& text, const char* name,
                                    QWidget* parent);
