#pragma once

class QLabel;
class QToolButton;
class QVBoxLayout;
class QWidget;

#include <QString>

// The parts that the shared dialogs share: their frame (500 wide, 20 inside, corners of 5), the
// picture at the top, the red title and the question.
namespace DialogFrame {

// Sets up `dialog` as a dialog view and answers the column its content goes into.
QVBoxLayout* setUp(QWidget* dialog, const char* objectName);
QLabel* picture(QWidget* dialog, const QString& asset);
QLabel* title(QWidget* dialog, const QString& text);
QLabel* description(QWidget* dialog, const QString& text);
// The close mark at a dialog's top right, which closes that dialog's view.
QToolButton* closeButton(QWidget* dialog, const char* objectName);

}  // namespace DialogFrame
