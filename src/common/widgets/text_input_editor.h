#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

#include "common/widgets/line_edit_formatting.h"
#include "util/text_input_rules.h"

class QLineEdit;
class QPlainTextEdit;
class QToolButton;

// The editing part that both shared text inputs are built on: one line (or several), the
// characters it keeps, the action key, Enter moving focus or submitting, and a password's dots
// with the eye that shows them.
class TextInputEditor final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TextInputEditor)

public:
    struct Setup {
        QString hintText;
        int maxLines = 1;
        bool isPassword = false;
        bool readOnly = false;
        TextInputType keyboard = TextInputType::text;
        TextInputAction action = TextInputAction::next;
        TextCapitalization capitalization = TextCapitalization::none;
        std::optional<QString> autofillHint;
        // Formatters run on every edit; a built-in filter when the caller gave none.
        LineEditFormatting::Formatters formatters;
        std::function<void(const QString&)> onChanged;
        std::function<void(const QString&)> onSubmit;
        std::function<void()> onTap;
    };

    explicit TextInputEditor(Setup setup, QWidget* parent = nullptr);
    ~TextInputEditor() override;

    QString text() const;
    void setText(const QString& text);
    // A remembered password put in by the program: it stays hidden, whatever the eye says, until
    // the user has emptied the field, so the eye reveals only what was typed here.
    void setRememberedPassword(const QString& password);
    bool holdsRememberedPassword() const { return _remembered; }

    void setNextFocus(QWidget* next) { _next = next; }
    QWidget* nextFocus() const { return _next; }

    // The text is drawn as dots now.
    bool isObscured() const;
    // The eye's own state: true from the start, flipped by each press.
    bool obscured() const { return _obscured; }
    void toggleObscured();

    TextInputType keyboard() const { return _setup.keyboard; }
    TextInputAction action() const { return _setup.action; }
    void setAction(TextInputAction action);
    std::optional<QString> autofillHint() const { return _setup.autofillHint; }

    // The widget that takes the typing: a line edit, or a plain text edit for several lines.
    QWidget* editWidget() const;
    QLineEdit* lineEdit() const { return _line; }
    QPlainTextEdit* plainTextEdit() const { return _plain; }
    QToolButton* eyeButton() const { return _eye; }

    void submit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyEcho();
    void editedByUser();

    Setup _setup;
    QLineEdit* _line = nullptr;
    QPlainTextEdit* _plain = nullptr;
    QToolButton* _eye = nullptr;
    QPointer<QWidget> _next;
    bool _obscured = true;
    bool _remembered = false;
    // The multi-line editor's text before the last edit, for its formatters.
    QString _plainBefore;
    bool _settingText = false;
};
