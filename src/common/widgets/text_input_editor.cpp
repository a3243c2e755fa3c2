/*
 * Wraps one editing widget, picked once in the constructor: either _line or _plain is set from
 * then on, and later code tests which. Typing runs to editedByUser, which formats multi-line text,
 * updates the remembered-password state and then calls onChanged; Enter runs to submit, which
 * moves the focus or calls onSubmit. Text set by the program must stay off the editing path: the
 * line edit's signal skips it, and _settingText holds it back for the multi-line editor. applyEcho
 * brings the dots and the eye in line after _obscured or _remembered changes.
 */
#include "common/widgets/text_input_editor.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVariant>

#include "theme/app_fonts.h"
#include "theme/material_icons.h"

namespace {

Qt::EnterKeyType enterKeyFor(TextInputAction action) {
    switch (action) {
        case TextInputAction::done:
            return Qt::EnterKeyDone;
        case TextInputAction::go:
            return Qt::EnterKeyGo;
        case TextInputAction::search:
            return Qt::EnterKeySearch;
        case TextInputAction::send:
            return Qt::EnterKeySend;
        case TextInputAction::next:
            return Qt::EnterKeyNext;
        case TextInputAction::previous:
            return Qt::EnterKeyPrevious;
        case TextInputAction::newline:
            return Qt::EnterKeyReturn;
        case TextInputAction::none:
            return Qt::EnterKeyDefault;
    }
    // Reached only by a value outside the listed actions; the switch has no default, so the
    // fallback stands here.
    return Qt::EnterKeyDefault;
}

// Joins one hint for the keyboard with one for capitalization: number with none gives
// ImhDigitsOnly | ImhNoAutoUppercase, while text with sentences gives no hint at all.
Qt::InputMethodHints hintsFor(TextInputType keyboard, TextCapitalization capitalization) {
    Qt::InputMethodHints hints;
    switch (keyboard) {
        case TextInputType::number:
            hints |= Qt::ImhDigitsOnly;
            break;
        case TextInputType::numberSigned:
        case TextInputType::numberDecimal:
            hints |= Qt::ImhFormattedNumbersOnly;
            break;
        case TextInputType::phone:
            hints |= Qt::ImhDialableCharactersOnly;
            break;
        case TextInputType::emailAddress:
            hints |= Qt::ImhEmailCharactersOnly;
            break;
        case TextInputType::url:
            hints |= Qt::ImhUrlCharactersOnly;
            break;
        case TextInputType::datetime:
            hints |= Qt::ImhDate | Qt::ImhTime;
            break;
        case TextInputType::visiblePassword:
            hints |= Qt::ImhSensitiveData | Qt::ImhNoPredictiveText;
            break;
        default:
            break;
    }
    switch (capitalization) {
        case TextCapitalization::none:
            hints |= Qt::ImhNoAutoUppercase;
            break;
        case TextCapitalization::characters:
            hints |= Qt::ImhPreferUppercase;
            break;
        // No hint is added for these two, so capitals are left to the input method's own
        // behaviour.
        case TextCapitalization::words:
        case TextCapitalization::sentences:
            break;
    }
    return hints;
}

// Tells the input method which action key to offer.
class ActionLineEdit final : public QLineEdit {
public:
    ActionLineEdit(Qt::EnterKeyType key, QWidget* parent) : QLineEdit(parent), _key(key) {}
    void setKey(Qt::EnterKeyType key) { _key = key; }
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override {
        if (query == Qt::ImEnterKeyType) return int(_key);
        return QLineEdit::inputMethodQuery(query);
    }

private:
    Qt::EnterKeyType _key;
};

// The same override on the other base class; setAction tells the two apart by dynamic_cast.
class ActionPlainTextEdit final : public QPlainTextEdit {
public:
    ActionPlainTextEdit(Qt::EnterKeyType key, QWidget* parent)
        : QPlainTextEdit(parent), _key(key) {}
    void setKey(Qt::EnterKeyType key) { _key = key; }
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override {
        if (query == Qt::ImEnterKeyType) return int(_key);
        return QPlainTextEdit::inputMethodQuery(query);
    }

private:
    Qt::EnterKeyType _key;
};

// Snapshot for the formatters; with nothing selected, start and end are both the cursor position.
EditValue plainValue(const QPlainTextEdit* edit) {
    const QTextCursor cursor = edit->textCursor();
    return EditValue{edit->toPlainText(), cursor.selectionStart(), cursor.selectionEnd()};
}

}  // namespace

TextInputEditor::TextInputEditor(Setup setup, QWidget* parent)
    : QWidget(parent), _setup(std::move(setup)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    const Qt::EnterKeyType key = enterKeyFor(_setup.action);
    const Qt::InputMethodHints hints = hintsFor(_setup.keyboard, _setup.capitalization);
    // A password is one line: dots cannot stand in a text of several.
    if (_setup.maxLines > 1 && !_setup.isPassword) {
        _plain = new ActionPlainTextEdit(key, this);
        _plain->setObjectName(QStringLiteral("textInput"));
        _plain->setProperty("themeRole", QStringLiteral("fieldInput"));
        _plain->setPlaceholderText(_setup.hintText);
        _plain->setFrameShape(QFrame::NoFrame);
        _plain->setReadOnly(_setup.readOnly);
        _plain->setInputMethodHints(hints);
        // Tab leaves the field as it does in a line edit, instead of typing a tab character.
        _plain->setTabChangesFocus(true);
        _plain->installEventFilter(this);
        // Mouse presses in a scroll area arrive at its viewport, keys at the edit itself, so onTap
        // and Enter need a filter on each.
        _plain->viewport()->installEventFilter(this);
        // textChanged also fires when the program sets the text, so the flag decides whether this
        // was the user.
        connect(_plain, &QPlainTextEdit::textChanged, this, [this] {
            if (!_settingText) editedByUser();
        });
        row->addWidget(_plain, 1);
    } else {
        _line = new ActionLineEdit(key, this);
        _line->setObjectName(QStringLiteral("textInput"));
        _line->setProperty("themeRole", QStringLiteral("fieldInput"));
        _line->setPlaceholderText(_setup.hintText);
        _line->setFrame(false);
        _line->setReadOnly(_setup.readOnly);
        _line->setInputMethodHints(hints);
        _line->installEventFilter(this);
        if (!_setup.formatters.isEmpty()) LineEditFormatting::attach(_line, _setup.formatters);
        // textEdited is not emitted for setText, so this branch needs no _settingText check.
        connect(_line, &QLineEdit::textEdited, this, [this] { editedByUser(); });
        connect(_line, &QLineEdit::returnPressed, this, &TextInputEditor::submit);
        row->addWidget(_line, 1);
    }
    if (_setup.autofillHint) editWidget()->setProperty("autofillHint", *_setup.autofillHint);
    // Focus given to this wrapper lands in the inner edit, so the wrapper itself can serve as
    // another editor's next focus.
    setFocusProxy(editWidget());

    if (_setup.isPassword) {
        _eye = new QToolButton(this);
        _eye->setObjectName(QStringLiteral("passwordEye"));
        _eye->setProperty("themeRole", QStringLiteral("passwordEye"));
        _eye->setFont(AppFonts::iconFont(20));
        _eye->setCursor(Qt::PointingHandCursor);
        // A press on the eye must not take the focus away from the password being typed.
        _eye->setFocusPolicy(Qt::NoFocus);
        connect(_eye, &QToolButton::clicked, this, &TextInputEditor::toggleObscured);
        row->addWidget(_eye, 0, Qt::AlignVCenter);
    }
    // Needs _line and _eye in place: it sets the first echo mode and the eye's first icon.
    applyEcho();
}

TextInputEditor::~TextInputEditor() = default;

void TextInputEditor::setAction(TextInputAction action) {
    _setup.action = action;
    // A dynamic_cast of a null pointer gives null, so only the edit that exists receives the new
    // key.
    if (auto* line = dynamic_cast<ActionLineEdit*>(_line)) line->setKey(enterKeyFor(action));
    if (auto* plain = dynamic_cast<ActionPlainTextEdit*>(_plain))
        plain->setKey(enterKeyFor(action));
}

QWidget* TextInputEditor::editWidget() const {
    return _line ? static_cast<QWidget*>(_line) : static_cast<QWidget*>(_plain);
}

QString TextInputEditor::text() const {
    return _line ? _line->text() : _plain->toPlainText();
}

void TextInputEditor::setText(const QString& text) {
    // setPlainText emits textChanged before it returns; without the flag the program's own text
    // would run through editedByUser and be reported by onChanged.
    _settingText = true;
    if (_line) {
        _line->setText(text);
    } else {
        _plain->setPlainText(text);
        // The next edit's formatters compare against this text, so it has to follow changes made
        // by the program too.
        _plainBefore = text;
    }
    _settingText = false;
}

void TextInputEditor::setRememberedPassword(const QString& password) {
    setText(password);
    // An empty password leaves nothing to protect, so the eye stays usable.
    _remembered = !password.isEmpty();
    applyEcho();
}

bool TextInputEditor::isObscured() const {
    // With _obscured false and _remembered true the text is still hidden: the remembered state
    // outranks the eye.
    return _setup.isPassword && (_obscured || _remembered);
}

void TextInputEditor::toggleObscured() {
    _obscured = !_obscured;
    applyEcho();
}

void TextInputEditor::applyEcho() {
    if (_line) _line->setEchoMode(isObscured() ? QLineEdit::Password : QLineEdit::Normal);
    if (_eye) {
        _eye->setText(isObscured() ? MaterialIcons::visibilityOff : MaterialIcons::visibility);
        // Nothing to reveal while the remembered password stands.
        _eye->setEnabled(!_remembered);
    }
}

// The order matters: formatters first, then the stored text and the remembered state, and
// onChanged last, so the listener sees the final text and state.
void TextInputEditor::editedByUser() {
    if (_plain && !_setup.formatters.isEmpty()) {
        // The line edit has its formatting binding; the multi-line editor runs them here.
        EditValue value = plainValue(_plain);
        // Only the earlier text is kept, not its cursor, so formatters get 0 for both of its
        // positions.
        const EditValue before{_plainBefore, 0, 0};
        // Each formatter takes the result of the one before it, but all compare with the same
        // earlier text; null entries are skipped.
        for (const auto& formatter : _setup.formatters)
            if (formatter) value = formatter->editStep(before, value);
        // Written back only when a formatter changed something, because setPlainText resets the
        // cursor and the undo history.
        if (value.text != _plain->toPlainText()) {
            _settingText = true;
            _plain->setPlainText(value.text);
            QTextCursor cursor = _plain->textCursor();
            // Formatting may have shortened the text: a selectionEnd of 8 in a text of 5
            // characters becomes 5.
            cursor.setPosition(qBound(0, value.selectionEnd, int(value.text.size())));
            _plain->setTextCursor(cursor);
            _settingText = false;
        }
    }
    if (_plain) _plainBefore = _plain->toPlainText();
    // Deleting part of a remembered password keeps it hidden; the eye is enabled again once the
    // field is empty.
    if (_remembered && text().isEmpty()) {
        _remembered = false;
        applyEcho();
    }
    if (_setup.onChanged) _setup.onChanged(text());
}

void TextInputEditor::submit() {
    // _next is a QPointer, so it turns null if that widget is destroyed, and Enter then submits.
    // While it is set, onSubmit is not called.
    if (_next) {
        _next->setFocus(Qt::TabFocusReason);
        return;
    }
    if (_setup.onSubmit) _setup.onSubmit(text());
}

bool TextInputEditor::eventFilter(QObject* watched, QEvent* event) {
    const bool onEditor =
        watched == _line || watched == _plain || (_plain && watched == _plain->viewport());
    // The press is only observed and goes on to the edit, which still places its cursor.
    if (onEditor && event->type() == QEvent::MouseButtonPress && _setup.onTap) _setup.onTap();
    if (_plain && watched == _plain && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Enter is the action key here too; Shift+Enter still breaks the line.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            !(key->modifiers() & Qt::ShiftModifier)) {
            submit();
            // Taking the event keeps the edit from also inserting a line break.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
