#pragma once

#include <QString>

class QLabel;
class QVBoxLayout;
class QWidget;

// The frame the printer notices share: a dialog view that a click beside it does not close, its
// title, and a body that scrolls when it is taller than the window allows.
namespace PrinterDialogFrame {

// Sets up `dialog` and answers its outer column.
QVBoxLayout* setUp(QWidget* dialog, const char* objectName);
QLabel* title(QWidget* dialog, const QString& text);
// The scrolling body, added to `column`; answers the column its content goes into.
QVBoxLayout* scrollingBody(QWidget* dialog, QVBoxLayout* column);
// A plain-text paragraph that wraps.
QLabel* paragraph(QWidget* parent, const QString& text, const char* objectName);

}  // namespace PrinterDialogFrame
