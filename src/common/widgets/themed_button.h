#pragma once

#include <QString>

class QPushButton;
class QWidget;

// A push button whose look is a role of the application style sheet ("primaryButton",
// "outlinedButton", ...), with the pointing hand over it.
QPushButton* themedButton(const QString& text, const char* role, QWidget* parent,
                          const QString& objectName = {}, int minimumHeight = 44);
