#pragma once

#include <QString>

class QPushButton;

// The face of a test-print button, the same on the printer cards, the print point cards and the
// point form: a spinner while its test runs, else the print symbol, then the text, centred. Any
// earlier face of the button is replaced.
void showTestPrintFace(QPushButton* button, bool testing, const QString& text, const char* textName,
                       int spinnerSize);
