/*
 * Stacks a small title over a fixed-height box holding a TextInputEditor, and configures that
 * editor from the constructor's arguments. The text lives only in the editor; the accessors and
 * the focus link pass straight through to it.
 */
#include "features/payment/widgets/bank_field_widget.h"

#include <QLineEdit>
#include <QVBoxLayout>

#include <memory>

#include "common/widgets/text_input_editor.h"
#include "common/widgets/themed_label.h"
#include "theme/app_theme.h"
#include "util/character_filter_formatter.h"

BankFieldWidget::BankFieldWidget(const QString& title, const QString& text, TextInputAction action,
                                 TextCapitalization capitalization, bool isNumber,
                                 std::function<void()> onSubmit, QWidget* parent)
    : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(
        themedLabel(title, {"disabledText", 12}, this, QStringLiteral("bankFieldTitle")));

    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("bankFieldBox"));
    box->setProperty("themeRole", QStringLiteral("bankFieldBox"));
    box->setAttribute(Qt::WA_StyledBackground);
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(10, 2, 10, 2);
    TextInputEditor::Setup setup;
    setup.hintText = title;
    setup.keyboard = isNumber ? TextInputType::number : TextInputType::text;
    setup.action = action;
    setup.capitalization = capitalization;
    // The editor's callback takes the text, the caller's takes nothing, hence the wrapper. It is
    // set only for a non-empty function, because calling an empty std::function throws.
    if (onSubmit) setup.onSubmit = [onSubmit](const QString&) { onSubmit(); };
    // The keyboard type chosen above does not restrict what a hardware keyboard can type; this
    // filter is what limits the field to digits.
    if (isNumber)
        setup.formatters.append(
            std::make_shared<CharacterFilterFormatter>(QStringLiteral("[0-9]")));
    _editor = new TextInputEditor(std::move(setup), box);
    _editor->editWidget()->setFont(robotoRegular(14));
    // The line edit is reached through a pointer that may be null, so the role is set only when
    // there is one.
    if (QLineEdit* line = _editor->lineEdit())
        line->setProperty("themeRole", QStringLiteral("bareField"));
    boxLayout->addWidget(_editor);
    // With the layout's margins of 2 above and below, a height of 45 leaves 41 for the editor.
    box->setFixedHeight(45);
    column->addWidget(box);
    _editor->setText(text);
}

BankFieldWidget::~BankFieldWidget() = default;

QString BankFieldWidget::text() const {
    return _editor->text();
}

void BankFieldWidget::setText(const QString& text) {
    _editor->setText(text);
}

QLineEdit* BankFieldWidget::lineEdit() const {
    return _editor->lineEdit();
}

void BankFieldWidget::setNextFocus(QWidget* next) {
    _editor->setNextFocus(next);
}
