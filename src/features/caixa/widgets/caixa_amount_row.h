#pragma once

#include <QString>

class QWidget;

// A row of the cash register's summaries: a label at the left ("rowLabel") and an amount at the
// right ("rowAmount") in the role given, both bold or both regular.
QWidget* caixaAmountRow(const QString& text, const QString& amount, bool bold,
                        const char* amountRole, QWidget* parent,
                        const QString& objectName = QString());
