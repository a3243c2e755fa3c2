#pragma once

#include <QString>

class QLabel;
class QWidget;

// The pieces the product form's sections are laid out with.
namespace ProductFormLayout {

// The translation of a key.
QString text(const char* key);
// A wrapped hint under a control.
QLabel* note(const QString& text);
// A label line above a control; a required one ends with the accent "*".
QWidget* fieldLabel(const QString& text, bool isRequired = false);
// Two controls side by side, sharing the width.
QWidget* pairRow(QWidget* left, QWidget* right);
// A control under its label line.
QWidget* labelled(const QString& label, QWidget* control, bool required = false);

}  // namespace ProductFormLayout
