#pragma once

#include <QFont>
#include <QString>

class QLabel;
class QWidget;

enum class TextWrap {
    // One line, as wide as its text.
    none,
    // Broken into lines at the label's width.
    words,
};

// How a label's text looks: a colour role of the application style sheet, Roboto at a pixel size
// and weight, on one line or several.
struct LabelStyle final {
    const char* role = "bodyText";
    int pixelSize = 14;
    QFont::Weight weight = QFont::Normal;
    TextWrap wrap = TextWrap::none;
};

// A label of plain text: what it shows, a customer's name as much as a fixed caption, is never
// read as markup.
QLabel* themedLabel(const QString& text, const LabelStyle& style, QWidget* parent,
                    const QString& objectName = {});
