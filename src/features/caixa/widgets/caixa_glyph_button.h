#pragma once

#include <QString>

class QPushButton;
class QWidget;

// A push button of the cash register with a glyph of the icon font before its caption: white on
// the register's own filled colours, in the button's text colour on the theme's buttons.
QPushButton* caixaGlyphButton(const QString& text, const char* role, const QString& glyph,
                              QWidget* parent, const QString& objectName);
