#pragma once

#include <QString>

class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;

// The small controls the table settings sheet is made of, styled through the theme's roles.
namespace TableSheetParts {

// A plain-text label of a theme role, wrapping.
QLabel* label(const QString& text, const char* role, int pixelSize, QWidget* parent,
              bool bold = false);
// A glyph of the icon font.
QLabel* icon(const QString& glyph, const char* role, int pixelSize, QWidget* parent);
// A full-width filled button: a glyph of the icon font before its caption.
QPushButton* button(const QString& glyph, const QString& text, const char* name, QWidget* parent);
// A flat button showing one glyph.
QToolButton* glyphButton(const QString& glyph, const char* name, QWidget* parent);
// A centred input that takes digits only.
QLineEdit* digitsInput(const QString& placeholder, const char* name, QWidget* parent);
// Takes every item out of the layout; its widgets go at the next turn of the event loop.
void clearLayout(QLayout* layout);

}  // namespace TableSheetParts
