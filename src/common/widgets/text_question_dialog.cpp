/*
 * Shows a two-button question and turns the way it was closed into an awaited bool.
 * askTextQuestion hands the navigator a factory that builds the dialog; a button or Escape then
 * passes its answer to Navigation::closeView, and it comes back as the QVariant that showView
 * yields.
 */
#include "common/widgets/text_question_dialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "helper/navigation/navigation.h"
#include "theme/app_theme.h"

namespace {

class TextQuestionDialog final : public QWidget {
public:
    explicit TextQuestionDialog(const TextQuestion& question) {
        setObjectName(question.dialogName);
        setProperty("themeRole", QStringLiteral("dialog"));
        // A QWidget subclass does not paint its style sheet background unless this attribute is
        // set.
        setAttribute(Qt::WA_StyledBackground);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(24, 24, 24, 16);
        column->setSpacing(16);
        auto* title = new QLabel(question.title, this);
        title->setObjectName(question.titleName);
        title->setProperty("themeRole", QStringLiteral("bodyText"));
        title->setFont(robotoRegular(question.titleSize));
        column->addWidget(title);
        auto* text = new QLabel(question.text, this);
        text->setObjectName(question.textName);
        text->setProperty("themeRole", QStringLiteral("bodyText"));
        // Texts may carry names typed elsewhere (a device's name): never read as markup.
        text->setTextFormat(Qt::PlainText);
        text->setFont(robotoRegular(14));
        text->setWordWrap(true);
        column->addWidget(text);
        auto* row = new QHBoxLayout;
        row->addStretch(1);
        row->addWidget(
            button(question.noText, question.noName, QStringLiteral("textButton"), false));
        row->addWidget(button(question.yesText, question.yesName, question.yesRole, true));
        column->addLayout(row);
    }

    // The text wraps, so the height depends on the width: it is worked out for the same 420 that
    // is returned.
    QSize sizeHint() const override { return {420, layout()->totalHeightForWidth(420)}; }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        // Escape stops here and is not passed to the base class; other keys are.
        if (event->key() == Qt::Key_Escape) return closeWith(false);
        QWidget::keyPressEvent(event);
    }

private:
    QPushButton* button(const QString& text, const QString& name, const QString& role,
                        bool answer) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setProperty("themeRole", role);
        b->setCursor(Qt::PointingHandCursor);
        // The answer is captured by value, so each button keeps its own false or true.
        connect(b, &QPushButton::clicked, this, [this, answer] { closeWith(answer); });
        return b;
    }
    void closeWith(bool answer) { Navigation::closeView(this, answer); }
};

}  // namespace

QWidget* createTextQuestionDialog(const TextQuestion& question) {
    return new TextQuestionDialog(question);
}

QCoro::Task<bool> askTextQuestion(TextQuestion question) {
    // The factory holds its own copy of the question, so it does not depend on this coroutine's
    // parameter when it is called.
    ViewFactory factory = [question]() -> QWidget* { return createTextQuestionDialog(question); };
    const QVariant answer = co_await Navigation::showView(ViewKind::dialog, factory);
    // A view closed without an answer gives an invalid QVariant, which counts as false.
    co_return answer.isValid() && answer.toBool();
}
