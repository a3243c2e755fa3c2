#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

class QWidget;

// The standard alert: a title, a text and two text buttons at the right, the second in the
// destructive colour unless the question names another look for it. Its buttons close it through
// the navigator with false or true; Escape answers false.
struct TextQuestion final {
    QString dialogName;
    QString title;
    int titleSize = 22;
    QString text;
    QString noText;
    QString yesText;
    // Object names of the parts, for tests and style.
    QString titleName;
    QString textName;
    QString noName;
    QString yesName;
    // The second button's look: the destructive colour unless a question confirms something
    // good ("successButton", filled green).
    QString yesRole = QStringLiteral("destructiveTextButton");
};

QWidget* createTextQuestionDialog(const TextQuestion& question);
// True only for the second button; closed any other way (the shade, no navigator) is false.
QCoro::Task<bool> askTextQuestion(TextQuestion question);
