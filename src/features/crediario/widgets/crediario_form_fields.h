#pragma once

#include <QString>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

// The fields of the credit forms, so that the forms read alike.
namespace CrediarioForm {

// The outlined line field.
QLineEdit* field(const QString& hint, QWidget* parent, const char* objectName);
// A money field: the digits typed are cents.
QLineEdit* moneyField(QWidget* parent, const char* objectName);
QPlainTextEdit* multiLine(const QString& hint, int lines, QWidget* parent, const char* objectName);
// An icon of the icon font in front of the field's text, in the hint colour.
void leadingIcon(QLineEdit* edit, const QString& glyph);
// The message under a field whose check failed; hidden until one fails.
QLabel* fieldError(QWidget* parent, const char* objectName);
// A field's label: 14 px, weight 500, 4 px above and below.
QLabel* label(const QString& text, QWidget* parent);

}  // namespace CrediarioForm
