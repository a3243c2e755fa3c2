#pragma once

#include <QString>

class QLabel;
class QWidget;

// A round badge of `size` pixels with a customer's initial (or a glyph) in its middle.
QLabel* initialBadge(const QString& letter, int size, const char* role, QWidget* parent,
                     const char* objectName);
