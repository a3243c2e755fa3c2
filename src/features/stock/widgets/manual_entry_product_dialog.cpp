/*
 * Builds a form dialog that creates a product through the entry controller and closes with that
 * product plus the quantity and cost typed beside it. The constructor lays out two cards in a
 * scroll area with the action buttons below it. Choosing a group and confirming each start a
 * static coroutine that holds the dialog through a QPointer, because the dialog can be destroyed
 * while a picker or a request is pending. The saving flag ties the two together: while it is set,
 * choosing, confirming and cancelling do nothing. A caller turns the closing answer back into a
 * typed value with ManualEntryNewProduct::from.
 */
#include "features/stock/widgets/manual_entry_product_dialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/dialog_frame.h"
#include "common/widgets/themed_button.h"
#include "features/stock/controllers/manual_entry_controller.h"
#include "features/stock/widgets/manual_entry_card_parts.h"
#include "features/stock/widgets/stock_affix_field.h"
#include "features/stock/widgets/stock_quantity_stepper.h"
#include "helper/alerts/snackbar.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "util/money_input_formatter.h"

namespace {

// Text of both pickers until a category is chosen, and also afterwards when the chosen name is
// null or empty.
const QString productChoose = QStringLiteral("Selecione");

// A caption over its field, as one block of the card.
QWidget* productLabelled(const QString& caption, QWidget* field, QWidget* parent) {
    // Adding the field to this layout reparents it to the block, so the parent it was created with
    // only holds until here.
    auto* block = new QWidget(parent);
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(ManualEntryCardParts::caption(caption, block));
    column->addWidget(field);
    return block;
}

// Equal stretch factors make the two halves share the spare width evenly, whatever they contain.
QWidget* productPair(QWidget* first, QWidget* second, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(first, 1);
    layout->addWidget(second, 1);
    return row;
}

}  // namespace

// Compares the exact metatype first, because value() on another type would yield a default product
// with quantity 0 that looks like a real answer. An empty QVariant therefore gives nullopt.
std::optional<ManualEntryNewProduct> ManualEntryNewProduct::from(const QVariant& answer) {
    if (answer.metaType() != QMetaType::fromType<ManualEntryNewProduct>()) return std::nullopt;
    return answer.value<ManualEntryNewProduct>();
}

// The controller is kept by reference and must outlive the dialog. The description only prefills
// the field, trimmed, and stays editable.
ManualEntryProductDialog::ManualEntryProductDialog(ManualEntryController& entries,
                                                   PickCategory pickCategory,
                                                   const QString& description, QWidget* parent)
    : QWidget(parent), _entries(entries), _pickCategory(std::move(pickCategory)) {
    QVBoxLayout* frame = DialogFrame::setUp(this, "manualEntryProductDialog");
    frame->setContentsMargins(0, 16, 0, 16);
    auto* title = new QLabel(QStringLiteral("Cadastrar produto"), this);
    title->setProperty("themeRole", QStringLiteral("bodyText"));
    title->setFont(robotoBold(18));
    title->setContentsMargins(20, 0, 20, 8);
    frame->addWidget(title);
    QVBoxLayout* column = nullptr;
    // scrollColumn hands its inner layout back through the last argument, which is null until this
    // call.
    QScrollArea* scroll = ManualEntryCardParts::scrollColumn(this, "manualEntryProductScroll",
                                                             "sharedDialog", column);
    // Has to be set before the cards are built, since they and the helpers textField and
    // pickerField use it as their parent.
    _content = scroll->widget();
    column->setContentsMargins(20, 4, 20, 4);
    column->setSpacing(12);
    column->addWidget(buildProductCard(description.trimmed()));
    column->addWidget(buildEntryCard());
    // Only the scroll area stretches, so the title and the buttons keep their place when the cards
    // need more height than the window has.
    frame->addWidget(scroll, 1);
    frame->addWidget(buildActions());
    // Comes last because it writes to the two picker buttons that buildProductCard creates.
    showCategory();
}

ManualEntryProductDialog::~ManualEntryProductDialog() = default;

QLineEdit* ManualEntryProductDialog::textField(const char* name) {
    auto* edit = new QLineEdit(_content);
    edit->setObjectName(QLatin1String(name));
    edit->setProperty("themeRole", QStringLiteral("fiscalField"));
    edit->setFont(robotoRegular(14));
    edit->setMinimumHeight(40);
    return edit;
}

QPushButton* ManualEntryProductDialog::pickerField(const char* name) {
    auto* button = new QPushButton(productChoose, _content);
    button->setObjectName(QLatin1String(name));
    button->setProperty("themeRole", QStringLiteral("fiscalField"));
    button->setFont(robotoRegular(14));
    button->setMinimumHeight(40);
    button->setCursor(Qt::PointingHandCursor);
    // Group and subgroup are picked together as one SelecaoCategoria, so either button starts the
    // same flow.
    connect(button, &QPushButton::clicked, this, &ManualEntryProductDialog::chooseCategory);
    return button;
}

QWidget* ManualEntryProductDialog::buildProductCard(const QString& description) {
    auto* card = new QWidget(_content);
    QVBoxLayout* column = ManualEntryCardParts::card(card);
    column->addLayout(
        ManualEntryCardParts::header(QString(), QStringLiteral("Produto"), nullptr, card));
    _description = textField("manualEntryProductDescription");
    _description->setText(description);
    column->addWidget(productLabelled(QStringLiteral("* Descrição"), _description, card));
    _group = pickerField("manualEntryProductGroup");
    _subgroup = pickerField("manualEntryProductSubgroup");
    column->addWidget(productPair(productLabelled(QStringLiteral("* Grupo"), _group, card),
                                  productLabelled(QStringLiteral("* Subgrupo"), _subgroup, card),
                                  card));
    _unit = textField("manualEntryProductUnit");
    // Display only: the field is disabled and saveFlow does not read it.
    _unit->setText(QStringLiteral("UN"));
    _unit->setEnabled(false);
    _barcode = textField("manualEntryProductBarcode");
    column->addWidget(
        productPair(productLabelled(QStringLiteral("Unidade"), _unit, card),
                    productLabelled(QStringLiteral("Código de barras"), _barcode, card), card));
    _sale = new StockAffixField(StockAffixField::Kind::money, QStringLiteral("R$ "), QString(),
                                "manualEntryProductSalePrice", card);
    _sale->lineEdit()->setPlaceholderText(QStringLiteral("0,00"));
    _stockType = new QComboBox(card);
    _stockType->setObjectName(QStringLiteral("manualEntryProductStockType"));
    _stockType->setProperty("themeRole", QStringLiteral("fiscalField"));
    _stockType->setFont(robotoRegular(14));
    _stockType->setMinimumHeight(40);
    // The second argument is the item data that saveFlow sends as the stock type, so the visible
    // label can change without affecting the request. The first item added becomes the current
    // one, which makes "limited" the default.
    _stockType->addItem(QStringLiteral("Limitado"), QStringLiteral("limited"));
    _stockType->addItem(QStringLiteral("Ilimitado"), QStringLiteral("unlimited"));
    _stockType->addItem(QStringLiteral("Diário"), QStringLiteral("daily"));
    column->addWidget(productPair(productLabelled(QStringLiteral("* Preço de venda"), _sale, card),
                                  productLabelled(QStringLiteral("Estoque"), _stockType, card),
                                  card));
    return card;
}

QWidget* ManualEntryProductDialog::buildEntryCard() {
    auto* card = new QWidget(_content);
    QVBoxLayout* column = ManualEntryCardParts::card(card);
    column->addLayout(
        ManualEntryCardParts::header(QString(), QStringLiteral("Entrada"), nullptr, card));
    auto* hint = new QLabel(
        QStringLiteral("Informe o preço de custo e a quantidade recebida (opcional)."), card);
    hint->setProperty("themeRole", QStringLiteral("hint"));
    hint->setFont(robotoRegular(13));
    hint->setWordWrap(true);
    column->addWidget(hint);
    // Neither this cost nor the quantity below is checked in confirm. They do not go into the
    // creation request but travel back to the caller beside the product.
    _cost = new StockAffixField(StockAffixField::Kind::money, QStringLiteral("R$ "), QString(),
                                "manualEntryProductCost", card);
    _cost->lineEdit()->setPlaceholderText(QStringLiteral("0,00"));
    _quantity = new StockQuantityStepper(QStringLiteral("manualEntryProductQuantity"), card);
    column->addWidget(productPair(productLabelled(QStringLiteral("Preço de custo"), _cost, card),
                                  productLabelled(QStringLiteral("Quantidade"), _quantity, card),
                                  card));
    return card;
}

QWidget* ManualEntryProductDialog::buildActions() {
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(20, 12, 20, 0);
    row->setSpacing(10);
    row->addStretch(1);
    _cancel =
        themedButton(QStringLiteral("CANCELAR"), "textButton", bar, "manualEntryProductCancel");
    connect(_cancel, &QPushButton::clicked, this, [this] {
        if (!_saving) Navigation::closeView(this);
    });
    row->addWidget(_cancel);
    _confirm = themedButton(QStringLiteral("CONFIRMAR"), "primaryButton", bar,
                            "manualEntryProductConfirm");
    _confirm->setMinimumWidth(120);
    connect(_confirm, &QPushButton::clicked, this, &ManualEntryProductDialog::confirm);
    // The spinner sits in a layout on the button itself, in the middle where the caption is drawn.
    // setSaving empties the caption while the spinner shows, and the minimum width above keeps the
    // button from shrinking then.
    auto* inside = new QHBoxLayout(_confirm);
    inside->setContentsMargins(0, 0, 0, 0);
    _spinner = new CircularProgressWidget(_confirm);
    _spinner->setObjectName(QStringLiteral("manualEntryProductSaving"));
    _spinner->setFixedSize(18, 18);
    _spinner->hide();
    inside->addWidget(_spinner, 0, Qt::AlignCenter);
    row->addWidget(_confirm);
    return bar;
}

QSize ManualEntryProductDialog::sizeHint() const {
    // Measures the widget inside the scroll area, because a scroll area's own hint does not grow
    // with all of its content. With a content height of 400 the hint is 480 by 530.
    const int content = _content->sizeHint().height();
    return {dialogWidth, content + 130};
}

void ManualEntryProductDialog::showCategory() {
    const auto name = [](const std::optional<QString>& text) {
        return text && !text->isEmpty() ? *text : productChoose;
    };
    _group->setText(_category ? name(_category->categoria.name) : productChoose);
    _subgroup->setText(_category ? name(_category->subcategoria.name) : productChoose);
    _group->setProperty("placeholder", !_category);
    _subgroup->setProperty("placeholder", !_category);
    // Qt does not re-evaluate style sheet rules when a dynamic property changes, so each button is
    // unpolished and polished again to pick up the new "placeholder" value.
    for (QPushButton* button : {_group, _subgroup}) {
        button->style()->unpolish(button);
        button->style()->polish(button);
    }
}

void ManualEntryProductDialog::chooseCategory() {
    // An empty std::function would throw when called, so without a picker the buttons do nothing.
    // A choice made during a save would no longer reach the request, which has already copied the
    // ids.
    if (_saving || !_pickCategory) return;
    runDetached(categoryFlow(this), QStringLiteral("grupo do produto da entrada"));
}

QCoro::Task<> ManualEntryProductDialog::categoryFlow(QPointer<ManualEntryProductDialog> dialog) {
    // Copied into the coroutine frame: if the picker is a lambda coroutine, its captures live in
    // the function object, and the dialog's own copy dies with the dialog while the picker is
    // still open.
    const PickCategory pick = dialog->_pickCategory;
    const std::optional<SelecaoCategoria> chosen = co_await pick();
    // No choice leaves an earlier category in place.
    if (!dialog || !chosen) co_return;
    dialog->_category = chosen;
    dialog->showCategory();
}

// The single switch for the busy state. saveFlow turns it on before the request and off again only
// after a failure, since success closes the dialog.
void ManualEntryProductDialog::setSaving(bool saving) {
    _saving = saving;
    _cancel->setEnabled(!saving);
    _confirm->setEnabled(!saving);
    _confirm->setText(saving ? QString() : QStringLiteral("CONFIRMAR"));
    _spinner->setVisible(saving);
    // A product being made is not given up by a tap beside the dialog.
    setProperty("barrierDismissible", !saving);
}

void ManualEntryProductDialog::confirm() {
    if (_saving) return;
    // The choice counts only if its category carries an id, because saveFlow sends the id and not
    // the name.
    const bool chosen = _category && _category->categoria.id.has_value();
    // Written as "not greater than zero" so that zero, a negative price and NaN are all refused.
    // Spaces alone do not count as a description.
    if (_description->text().trimmed().isEmpty() || !chosen ||
        !(MoneyInputFormatter::parse(_sale->text()) > 0)) {
        showCustomSnackBar(QStringLiteral("Preencha descrição, grupo, subgrupo e preço de venda."));
        return;
    }
    runDetached(saveFlow(this), QStringLiteral("cadastrar produto da entrada"));
}

QCoro::Task<> ManualEntryProductDialog::saveFlow(QPointer<ManualEntryProductDialog> dialog) {
    // Taken as a plain pointer, as the controller is not owned by the dialog. Everything needed
    // from the widgets is likewise read before the co_await, after which the dialog may be gone.
    ManualEntryController* entries = &dialog->_entries;
    ManualEntryNewProduct made;
    made.quantity = dialog->_quantity->value();
    made.cost = MoneyInputFormatter::parse(dialog->_cost->text());
    QuickProduct product;
    product.barcode = dialog->_barcode->text().trimmed();
    // confirm has already required an id, so the 0 is not reached from there.
    product.categoryId = dialog->_category->categoria.id.value_or(0);
    product.name = dialog->_description->text().trimmed();
    product.stockType = dialog->_stockType->currentData().toString();
    product.subCategoryId = dialog->_category->subcategoria.id;
    product.salePrice = MoneyInputFormatter::parse(dialog->_sale->text());
    // Set before suspending, so a second tap on confirm during the request cannot create the
    // product twice.
    dialog->setSaving(true);
    const StockResult<StockItem> result = co_await entries->createProduct(std::move(product));
    // With the dialog gone there is nobody to hand the result to, so success and failure both end
    // here silently.
    if (!dialog) co_return;
    // A result without a value is a failure even when it carries no error text; the general
    // message then stands in. The fields are not touched, so the user can correct them and confirm
    // again.
    if (result.error || !result.value) {
        dialog->setSaving(false);
        showCustomSnackBar(
            result.error.value_or(QStringLiteral("Não foi possível cadastrar o produto.")));
        co_return;
    }
    // The product is the one the controller returned, while quantity and cost are those read
    // before the request.
    made.product = *result.value;
    Navigation::closeView(dialog, QVariant::fromValue(made));
}
