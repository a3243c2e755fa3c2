/*
 * Builds a row of one-digit boxes that behaves like a single input. Edits by the user arrive
 * through textEdited and move the focus forward, while the event filter sees keys before a box
 * does and handles stepping back and overwriting. Both ways report the joined code through the
 * callback.
 */
#include "features/forgot_password/widgets/verification_code_field.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "theme/app_theme.h"

VerificationCodeField::VerificationCodeField(std::function<void(const QString&)> onChanged,
                                             QWidget* parent)
    : QWidget(parent), _onChanged(std::move(onChanged)) {
    setObjectName(QStringLiteral("verificationCodeField"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addStretch(1);
    auto* digit =
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]")), this);
    for (int i = 0; i < length; ++i) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("verificationDigit%1").arg(i));
        box->setProperty("themeRole", QStringLiteral("codeBox"));
        box->setFixedSize(boxSize, boxSize);
        box->setAlignment(Qt::AlignCenter);
        box->setMaxLength(1);
        box->setValidator(digit);
        box->setInputMethodHints(Qt::ImhDigitsOnly);
        box->setFont(robotoBold(22));
        box->installEventFilter(this);
        // textEdited fires for the user's edits only, not for clear, so emptying the boxes from
        // code reports nothing.
        connect(box, &QLineEdit::textEdited, this, [this, i] { boxEdited(i); });
        _boxes.append(box);
        row->addWidget(box);
    }
    row->addStretch(1);
}

VerificationCodeField::~VerificationCodeField() = default;

// Empty boxes add nothing, so the text can be shorter than four and does not show where a gap is:
// 1, empty, 3, empty gives "13".
QString VerificationCodeField::code() const {
    QString out;
    for (const QLineEdit* box : _boxes) out += box->text();
    return out;
}

void VerificationCodeField::clear() {
    for (QLineEdit* box : _boxes) box->clear();
    _boxes.first()->setFocus();
}

bool VerificationCodeField::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int index = _boxes.indexOf(qobject_cast<QLineEdit*>(watched));
        const auto* key = static_cast<QKeyEvent*>(event);
        // The first box has none before it, and an object that is not a box has index -1. With 1,
        // 2, 3 typed and the cursor in the empty fourth box, Backspace empties the third and
        // reports "12".
        if (index > 0 && key->key() == Qt::Key_Backspace && _boxes.at(index)->text().isEmpty()) {
            QLineEdit* previous = _boxes.at(index - 1);
            previous->setFocus();
            previous->clear();
            // Clearing from code emits no textEdited, so the change is reported by hand.
            if (_onChanged) _onChanged(code());
            return true;
        }
        // A digit typed into a full box replaces its digit rather than being refused.
        if (index >= 0 && !key->text().isEmpty() && key->text().at(0).isDigit() &&
            !_boxes.at(index)->text().isEmpty() && !_boxes.at(index)->hasSelectedText())
            _boxes.at(index)->selectAll();
    }
    return QWidget::eventFilter(watched, event);
}

void VerificationCodeField::boxEdited(int index) {
    if (!_boxes.at(index)->text().isEmpty() && index + 1 < _boxes.size())
        _boxes.at(index + 1)->setFocus();
    if (_onChanged) _onChanged(code());
}
