/*
 * Builds the form for one manual stock entry, keeps its choices in step with the controller, and
 * sends the entry. The constructor assembles the widgets and ends in rebuild(), which copies the
 * controller's products, suppliers and busy flags into them. User choices land in _product and
 * _supplier, which submitManualEntry() checks before handing plain values to a detached coroutine.
 * Both coroutines hold the tab through a QPointer, because it can be destroyed while they wait,
 * and test it again before touching any widget.
 */
#include "features/stock/widgets/stock_entry_manual_tab.h"

#include <QColor>
#include <QComboBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLineEdit>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <memory>

#include "common/widgets/glyph_icon.h"
#include "common/widgets/line_edit_formatting.h"
#include "common/widgets/themed_button.h"
#include "features/stock/controllers/stock_entry_controller.h"
#include "features/stock/helpers/fiscal_import_lines.h"
#include "features/stock/widgets/manual_entry_card_parts.h"
#include "features/stock/widgets/quick_supplier_dialog.h"
#include "features/stock/widgets/stock_busy_button.h"
#include "features/stock/widgets/stock_choice_list.h"
#include "features/stock/widgets/stock_product_choice_box.h"
#include "features/stock/widgets/stock_product_choices.h"
#include "helper/alerts/app_snackbar.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/character_filter_formatter.h"
#include "util/money_input_formatter.h"

namespace {

// The input hint only suggests a digit keyboard to the platform and blocks nothing; what may be
// typed is limited by the formatter that buildFields() attaches afterwards.
QLineEdit* manualField(const QString& hint, const QString& name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setPlaceholderText(hint);
    edit->setProperty("themeRole", QStringLiteral("fiscalField"));
    edit->setFont(robotoRegular(14));
    edit->setMinimumHeight(40);
    edit->setInputMethodHints(Qt::ImhDigitsOnly);
    return edit;
}

// Adding the field to the column reparents it to the block, so the block owns it from here on,
// whatever parent it was made with.
QWidget* manualLabelled(const QString& caption, QWidget* field, QWidget* parent) {
    auto* block = new QWidget(parent);
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(ManualEntryCardParts::caption(caption, block));
    column->addWidget(field);
    return block;
}

}  // namespace

// The order matters: _products must exist before buildCard(), which hands it by reference to the
// product box, and rebuild() comes last because it uses the product box, the supplier box and the
// register button without null checks.
StockEntryManualTab::StockEntryManualTab(StockEntryController& entries, QWidget* parent)
    : QWidget(parent), _entries(entries) {
    setObjectName(QStringLiteral("stockEntryManualTab"));
    _products = new StockProductChoices(QStringLiteral("Selecione um produto"), this);
    QVBoxLayout* outer = nullptr;
    QScrollArea* scroll =
        ManualEntryCardParts::scrollColumn(this, "stockEntryManualScroll", "scaffold", outer);
    outer->setContentsMargins(16, 16, 16, 16);
    outer->setSpacing(16);
    outer->addWidget(buildCard());
    _register = StockBusyButton::make(QStringLiteral("Registrar entrada"), "primaryButton", this,
                                      QStringLiteral("stockEntryRegister"));
    _register->setMinimumHeight(48);
    connect(_register, &QPushButton::clicked, this, &StockEntryManualTab::submitManualEntry);
    outer->addWidget(_register);
    outer->addStretch(1);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(scroll);
    rebuild();
}

StockEntryManualTab::~StockEntryManualTab() = default;

QWidget* StockEntryManualTab::buildCard() {
    auto* card = new QWidget(this);
    QVBoxLayout* column = ManualEntryCardParts::card(card);
    column->setSpacing(10);
    column->addWidget(ManualEntryCardParts::caption(QStringLiteral("Produto"), card));
    // The box reports each choice through this callback, so _product is what submitManualEntry()
    // reads; it never asks the box itself.
    _productBox = new StockProductChoiceBox(
        *_products, QStringLiteral("stockEntryProduct"),
        [this](std::optional<qint64> productId) { _product = productId; }, card);
    column->addWidget(_productBox);

    auto* supplierRow = new QHBoxLayout;
    supplierRow->setContentsMargins(0, 6, 0, 0);
    supplierRow->addWidget(ManualEntryCardParts::caption(QStringLiteral("Fornecedor"), card));
    supplierRow->addStretch(1);
    _newSupplier = themedButton(QStringLiteral("Novo fornecedor"), "textButton", card,
                                QStringLiteral("stockEntryNewSupplier"), 32);
    _newSupplier->setIcon(
        glyphIcon(MaterialIcons::add, palette().color(QPalette::Highlight), 36, 2));
    _newSupplier->setIconSize(QSize(18, 18));
    connect(_newSupplier, &QPushButton::clicked, this, &StockEntryManualTab::openNewSupplierDialog);
    supplierRow->addWidget(_newSupplier);
    column->addLayout(supplierRow);

    _supplierBox = new StockChoiceList(card);
    _supplierBox->setObjectName(QStringLiteral("stockEntrySupplierBox"));
    _supplierBox->setProperty("themeRole", QStringLiteral("fiscalField"));
    _supplierBox->setFont(robotoRegular(14));
    _supplierBox->setMinimumHeight(40);
    // The width hint comes from eight characters instead of the longest supplier name, so one long
    // name cannot widen the whole card; the popup list elides such names at the right.
    _supplierBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    _supplierBox->setMinimumContentsLength(8);
    if (auto* view = qobject_cast<QListView*>(_supplierBox->view()))
        view->setTextElideMode(Qt::ElideRight);
    // Row 0 is the prompt and means no supplier, so row 3 stands for _shownSuppliers[2]. Changes
    // made by showSuppliers() are skipped: clear() reports row -1 and the first added item reports
    // row 0, which would otherwise wipe the stored choice.
    connect(_supplierBox, &QComboBox::currentIndexChanged, this, [this](int row) {
        if (_showingSuppliers || row < 0) return;
        _supplier = row == 0 ? std::nullopt : std::optional<qint64>(_shownSuppliers.value(row - 1));
    });
    column->addWidget(_supplierBox);
    _supplierLoading = new QProgressBar(card);
    _supplierLoading->setObjectName(QStringLiteral("stockEntrySupplierLoading"));
    // An empty range turns the bar into a running busy indicator with no percentage.
    _supplierLoading->setRange(0, 0);
    _supplierLoading->setTextVisible(false);
    _supplierLoading->setFixedHeight(4);
    _supplierLoading->hide();
    column->addWidget(_supplierLoading);
    column->addWidget(buildFields(card));
    return card;
}

QWidget* StockEntryManualTab::buildFields(QWidget* card) {
    auto* fields = new QWidget(card);
    auto* row = new QHBoxLayout(fields);
    row->setContentsMargins(0, 6, 0, 0);
    row->setSpacing(12);
    _quantity = manualField(QStringLiteral("0"), QStringLiteral("stockEntryQuantity"), fields);
    // Letters, signs and separators are filtered out, so the quantity is typed as a whole number
    // without a minus.
    LineEditFormatting::attach(
        _quantity, {std::make_shared<CharacterFilterFormatter>(QStringLiteral("[0-9]"))});
    _cost = manualField(QStringLiteral("0,00"), QStringLiteral("stockEntryCost"), fields);
    LineEditFormatting::attach(_cost, {std::make_shared<MoneyInputFormatter>()});
    row->addWidget(manualLabelled(QStringLiteral("Quantidade"), _quantity, fields), 1);
    row->addWidget(manualLabelled(QStringLiteral("Custo unitário (R$)"), _cost, fields), 1);
    return fields;
}

// Fills the supplier box from the controller and puts the stored choice back on it. The guard flag
// is up for the whole refill, so the box's own signals cannot overwrite _supplier in between.
void StockEntryManualTab::showSuppliers() {
    const QList<SupplierModel> suppliers = _entries.suppliers().value_or(QList<SupplierModel>());
    QList<qint64> ids;
    ids.reserve(suppliers.size());
    for (const SupplierModel& s : suppliers) ids.append(s.id);
    _showingSuppliers = true;
    // The items are remade only when the ids or their order differ, which spares the box a refill
    // on every rebuild. The count test covers the first call with no suppliers: both id lists are
    // empty then, yet the prompt still has to be added.
    if (ids != _shownSuppliers || _supplierBox->count() == 0) {
        _supplierBox->clear();
        _supplierBox->addItem(QStringLiteral("Selecione um fornecedor"));
        for (const SupplierModel& s : suppliers) _supplierBox->addItem(s.name);
        _shownSuppliers = ids;
    }
    // A supplier missing from the list gives -1, which drops the stored id and selects row 0, the
    // prompt. One found at index 2 selects row 3, past the prompt.
    const qsizetype at = _supplier ? _shownSuppliers.indexOf(*_supplier) : -1;
    if (at < 0) _supplier.reset();
    _supplierBox->setCurrentIndex(int(at) + 1);
    _showingSuppliers = false;
}

void StockEntryManualTab::rebuild() {
    // setProducts() stands first so that it runs on every rebuild; the second test catches a box
    // that disagrees with _product though the products brought no change. _product is then read
    // back from the box, so that both end with the same answer.
    if (_products->setProducts(_entries.products().value_or(QList<StockItem>())) ||
        _productBox->chosen() != _product) {
        _productBox->showChoice(_product);
        _product = _productBox->chosen();
    }
    _productBox->setLoading(_entries.isLoadingProducts());
    const bool loadingSuppliers = _entries.isLoadingSuppliers();
    _supplierBox->setVisible(!loadingSuppliers);
    _supplierLoading->setVisible(loadingSuppliers);
    // The supplier list is left alone while it loads. Matching _supplier against a list not yet
    // there would drop the choice.
    if (!loadingSuppliers) showSuppliers();
    StockBusyButton::setBusy(_register, _entries.isSubmitting());
}

// While suppliers load, the id is only stored, and the rebuild() after loading looks it up.
// Otherwise it is looked up at once, and an id the controller's list lacks is dropped again by
// showSuppliers().
void StockEntryManualTab::chooseSupplier(std::optional<qint64> supplierId) {
    _supplier = supplierId;
    if (!_entries.isLoadingSuppliers()) showSuppliers();
}

// Refuses a second tap while an entry is on its way, then reports the first thing missing and
// stops: product, supplier, quantity, in that order. With neither product nor supplier chosen,
// only the product is mentioned. The optionals are dereferenced only after these checks.
void StockEntryManualTab::submitManualEntry() {
    if (_entries.isSubmitting()) return;
    const qint64 quantity = FiscalImportLines::readQuantity(_quantity->text());
    const double cost = MoneyInputFormatter::parse(_cost->text());
    if (!_product) {
        showAppSnackbar(QStringLiteral("Faltou o produto"),
                        QStringLiteral("Selecione o produto que está recebendo."));
        return;
    }
    if (!_supplier) {
        showAppSnackbar(QStringLiteral("Faltou o fornecedor"),
                        QStringLiteral("Selecione ou cadastre um fornecedor."));
        return;
    }
    if (quantity <= 0) {
        showAppSnackbar(QStringLiteral("Quantidade inválida"),
                        QStringLiteral("Informe uma quantidade maior que zero."));
        return;
    }
    runDetached(submitFlow(this, *_product, quantity, *_supplier, cost),
                QStringLiteral("entrada de estoque"));
}

// Static and taking its arguments by value, so the coroutine frame holds all it needs and later
// edits to the fields do not alter the entry being sent.
QCoro::Task<> StockEntryManualTab::submitFlow(QPointer<StockEntryManualTab> tab, qint64 product,
                                              qint64 quantity, qint64 supplier, double cost) {
    StockEntryController* entries = &tab->_entries;
    // An empty optional means success; otherwise it holds the text shown to the user. Either
    // outcome is announced even if the tab has gone meanwhile, since the snackbar does not need
    // it.
    const std::optional<QString> error =
        co_await entries->manualEntry(product, quantity, supplier, cost);
    if (error) {
        showAppSnackbar(QStringLiteral("Erro"), *error);
        co_return;
    }
    showAppSnackbar(QStringLiteral("Entrada registrada"),
                    QStringLiteral("Estoque atualizado com sucesso."));
    // From here on widgets are touched, so the tab must still exist.
    if (!tab) co_return;
    tab->_product.reset();
    tab->_productBox->showChoice(std::nullopt);
    tab->_quantity->clear();
    tab->_cost->clear();
}

void StockEntryManualTab::openNewSupplierDialog() {
    runDetached(newSupplierFlow(this), QStringLiteral("novo fornecedor"));
}

// The dialog's factory captures the controller pointer and not the tab, so building the dialog
// does not depend on the tab.
QCoro::Task<> StockEntryManualTab::newSupplierFlow(QPointer<StockEntryManualTab> tab) {
    StockEntryController* entries = &tab->_entries;
    QCoro::Task<QVariant> shown = Navigation::showView(
        ViewKind::dialog, [entries] { return new QuickSupplierDialog(*entries); });
    const QVariant made = co_await std::move(shown);
    // Only a result holding a SupplierModel counts. A dialog closed with anything else, such as an
    // empty QVariant, leaves the current choice as it was.
    if (!tab || made.metaType() != QMetaType::fromType<SupplierModel>()) co_return;
    tab->chooseSupplier(made.value<SupplierModel>().id);
}
