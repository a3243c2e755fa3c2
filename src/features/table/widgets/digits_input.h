#pragma once

#include <QString>

class QLineEdit;
class QWidget;

// A centred input of the table settings that takes digits only.
QLineEdit* digitsInput(const QString& placeholder, const char* name, QWidget* parent);
