/*
 * Builds a one-line input whose fixed texts are separate labels beside the line edit, so what is
 * read back never contains them. The outer widget carries the box's style role and the edit inside
 * a bare one, which makes the three look like a single field. The kind decides which formatter is
 * attached to the edit. Reading and writing pass straight to that edit, the only holder of the
 * value.
 */
#include "features/stock/widgets/stock_affix_field.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include <memory>

#include "common/widgets/line_edit_formatting.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "util/character_filter_formatter.h"
#include "util/money_input_formatter.h"

namespace {

QLabel* affixLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setProperty("themeRole", QStringLiteral("hint"));
    label->setFont(robotoRegular(14));
    label->setTextFormat(Qt::PlainText);
    return label;
}

}  // namespace

StockAffixField::StockAffixField(Kind kind, const QString& prefix, const QString& suffix,
                                 const char* name, QWidget* parent)
    : QWidget(parent) {
    setProperty("themeRole", QStringLiteral("formFieldBox"));
    // Without this attribute a QWidget subclass does not paint its style sheet background.
    setAttribute(Qt::WA_StyledBackground);
    setMinimumHeight(40);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 0, 10, 0);
    row->setSpacing(2);
    // An empty affix gets no label at all, so the row spends no spacing on it.
    if (!prefix.isEmpty()) row->addWidget(affixLabel(prefix, this));
    _edit = new QLineEdit(this);
    _edit->setObjectName(QLatin1String(name));
    _edit->setProperty("themeRole", QStringLiteral("bareField"));
    _edit->setFont(robotoRegular(14));
    _edit->setMinimumHeight(36);
    _edit->setMinimumWidth(40);
    row->addWidget(_edit, 1);
    if (!suffix.isEmpty()) row->addWidget(affixLabel(suffix, this));
    switch (kind) {
        case Kind::money:
            // The hint only steers on-screen keyboards; restricting what is typed is left to the
            // formatter attached below.
            _edit->setInputMethodHints(Qt::ImhDigitsOnly);
            LineEditFormatting::attach(_edit, {std::make_shared<MoneyInputFormatter>()});
            break;
        case Kind::decimal:
            _edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
            LineEditFormatting::attach(
                _edit, {std::make_shared<CharacterFilterFormatter>(QStringLiteral("[0-9.,]"))});
            break;
        case Kind::digits:
            _edit->setInputMethodHints(Qt::ImhDigitsOnly);
            LineEditFormatting::attach(
                _edit, {std::make_shared<CharacterFilterFormatter>(QStringLiteral("[0-9]"))});
            break;
    }
}

StockAffixField::~StockAffixField() = default;

QString StockAffixField::text() const {
    return _edit->text();
}

// QLineEdit::setText emits textChanged but not textEdited, so listeners to textEdited hear only
// the user.
void StockAffixField::setText(const QString& text) {
    _edit->setText(text);
}
