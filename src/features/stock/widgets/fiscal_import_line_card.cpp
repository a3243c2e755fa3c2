/*
 * Shows one invoice line and writes the user's input straight into the choice it was given. A
 * product picked in the box goes to link, which stores it and shows or hides the quantity and cost
 * fields; edits in those fields are stored at each text change. After a change of the products,
 * showChoice goes the other way, from the stored choice to the widgets.
 */
#include "features/stock/widgets/fiscal_import_line_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <memory>

#include "common/widgets/line_edit_formatting.h"
#include "features/stock/widgets/manual_entry_card_parts.h"
#include "features/stock/widgets/stock_elided_label.h"
#include "features/stock/widgets/stock_product_choice_box.h"
#include "theme/app_fonts.h"
#include "util/character_filter_formatter.h"
#include "util/money_input_formatter.h"

namespace {

QLineEdit* importLineField(const QString& text, const QString& name, QWidget* parent) {
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(name);
    edit->setProperty("themeRole", QStringLiteral("fiscalField"));
    edit->setFont(robotoRegular(14));
    edit->setMinimumHeight(40);
    // Only a hint to on-screen keyboards; what may be typed is decided by the formatters attached
    // in buildFields.
    edit->setInputMethodHints(Qt::ImhDigitsOnly);
    return edit;
}

QWidget* importLabelled(const QString& caption, QWidget* field, QWidget* parent) {
    auto* block = new QWidget(parent);
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(ManualEntryCardParts::caption(caption, block));
    column->addWidget(field);
    return block;
}

}  // namespace

// The choice is kept by reference, so the card must not outlive it. The position only makes the
// object name distinct, as in fiscalImportLine_3.
FiscalImportLineCard::FiscalImportLineCard(const FiscalImportItemModel& line,
                                           FiscalImportLineChoice& choice,
                                           StockProductChoices& products, int position,
                                           QWidget* parent)
    : QWidget(parent), _choice(choice) {
    setObjectName(QStringLiteral("fiscalImportLine_") + QString::number(position));
    QVBoxLayout* column = ManualEntryCardParts::card(this);
    _description = new StockElidedLabel(line.descricao, 2, this);
    _description->setObjectName(QStringLiteral("fiscalImportLineDescription"));
    _description->setProperty("themeRole", QStringLiteral("bodyText"));
    _description->setFont(robotoBold(15));
    column->addWidget(_description);
    _detail = new QLabel(FiscalImportLines::detailLine(line), this);
    _detail->setObjectName(QStringLiteral("fiscalImportLineDetail"));
    _detail->setProperty("themeRole", QStringLiteral("secondaryText"));
    _detail->setFont(robotoRegular(12));
    _detail->setTextFormat(Qt::PlainText);
    // A long code or unit wraps on a narrow window instead of widening the card.
    _detail->setWordWrap(true);
    column->addWidget(_detail);
    column->addSpacing(4);
    column->addWidget(
        ManualEntryCardParts::caption(QStringLiteral("Vincular ao produto do cardápio"), this));
    _product = new StockProductChoiceBox(
        products, QStringLiteral("fiscalImportLineProduct"),
        [this](std::optional<qint64> productId) { link(productId); }, this);
    column->addWidget(_product);
    // Takes over a link already in the choice. It needs the product box, and any fields it builds
    // are added below that box.
    showChoice();
}

FiscalImportLineCard::~FiscalImportLineCard() = default;

bool FiscalImportLineCard::showsFields() const {
    // isHidden tells whether the fields themselves were hidden, so the answer holds even while the
    // card or its window is not on screen; isVisible would say no then.
    return _fields && !_fields->isHidden();
}

void FiscalImportLineCard::setLoadingProducts(bool loading) {
    _product->setLoading(loading);
}

void FiscalImportLineCard::showChoice() {
    _product->showChoice(_choice.productId);
    // A product no longer offered is no link.
    _choice.productId = _product->chosen();
    // Tests the product as the box confirmed it, so a link just dropped builds no fields and hides
    // those already there.
    if (_choice.productId && !_fields) buildFields();
    if (_fields) _fields->setVisible(_choice.productId.has_value());
}

// Removing the link only hides the fields. The quantity and cost texts stay in the choice and in
// the fields, so linking again brings them back.
void FiscalImportLineCard::link(std::optional<qint64> productId) {
    _choice.productId = productId;
    if (productId && !_fields) buildFields();
    if (_fields) _fields->setVisible(productId.has_value());
}

// Made at the first link only: most lines of a long invoice are never linked.
void FiscalImportLineCard::buildFields() {
    _fields = new QWidget(this);
    auto* row = new QHBoxLayout(_fields);
    row->setContentsMargins(0, 4, 0, 0);
    row->setSpacing(10);
    // Starts with the text stored in the choice. As the signal is connected after that, filling
    // the field does not write back.
    _quantity =
        importLineField(_choice.quantityText, QStringLiteral("fiscalImportLineQuantity"), _fields);
    LineEditFormatting::attach(
        _quantity, {std::make_shared<CharacterFilterFormatter>(QStringLiteral("[0-9]"))});
    // The field's text, not the signal's: a mask that rewrites an edit signals the rewritten
    // text before the edit's own signal arrives with the raw one.
    connect(_quantity, &QLineEdit::textChanged, this,
            [this] { _choice.quantityText = _quantity->text(); });
    _cost = importLineField(_choice.costText, QStringLiteral("fiscalImportLineCost"), _fields);
    LineEditFormatting::attach(_cost, {std::make_shared<MoneyInputFormatter>()});
    connect(_cost, &QLineEdit::textChanged, this, [this] { _choice.costText = _cost->text(); });
    // Both blocks have a stretch of 1 and share the width equally.
    row->addWidget(importLabelled(QStringLiteral("Quantidade"), _quantity, _fields), 1);
    row->addWidget(importLabelled(QStringLiteral("Custo unitário"), _cost, _fields), 1);
    // The cast relies on ManualEntryCardParts::card giving this widget a QVBoxLayout; with another
    // kind of layout there, it would be invalid.
    static_cast<QVBoxLayout*>(layout())->addWidget(_fields);
}
