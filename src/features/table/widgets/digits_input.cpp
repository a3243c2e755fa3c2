/*
 * Builds a line edit that refuses anything but digits, including pasted text.
 */
#include "features/table/widgets/digits_input.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

QLineEdit* digitsInput(const QString& placeholder, const char* name, QWidget* parent) {
    auto* input = new QLineEdit(parent);
    input->setObjectName(QString::fromLatin1(name));
    input->setPlaceholderText(placeholder);
    input->setAlignment(Qt::AlignCenter);
    input->setInputMethodHints(Qt::ImhDigitsOnly);
    // The star lets the field be empty, so it can be cleared. The input owns the validator.
    input->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), input));
    input->setMinimumHeight(40);
    return input;
}
