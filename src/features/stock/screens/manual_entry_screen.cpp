/*
 * Lets the user put a receipt together: the supplier, the products and, as the last step, their
 * costs. The draft lives in the controller, and rebuild() copies it into the widgets, so the pages
 * opened from here work on the same data. One set of three cards serves both arrangements, and
 * placeLayout() moves them when the width crosses the limit. Choosing a supplier, entering costs
 * and registering a product are detached coroutines that wait for another page or dialog. The
 * costs step closes this screen once it returns true.
 */
#include "features/stock/screens/manual_entry_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/controller_follower.h"
#include "common/widgets/confirmation_dialog_widget.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "features/stock/controllers/manual_entry_controller.h"
#include "features/stock/helpers/supplier_texts.h"
#include "features/stock/screens/cost_management_screen.h"
#include "features/stock/screens/suppliers_screen.h"
#include "features/stock/widgets/manual_entry_add_card.h"
#include "features/stock/widgets/manual_entry_card_parts.h"
#include "features/stock/widgets/manual_entry_lines_card.h"
#include "features/stock/widgets/manual_entry_product_dialog.h"
#include "features/stock/widgets/stock_icon_button.h"
#include "helper/alerts/snackbar.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"

namespace {

// The id of the receipt being edited decides the title: id 42 gives "Editar entrada #42", no id
// gives the title of a new entry.
QString entryTitle(const ManualEntryController& entries) {
    if (const std::optional<qint64>& id = entries.editingEntryId())
        return QStringLiteral("Editar entrada #") + QString::number(*id);
    return QStringLiteral("Entrada manual");
}

// column is an output: it is a reference to the caller's pointer, which afterwards points at the
// layout inside the scroll area. The margins set here are a default the caller may replace.
QScrollArea* entryScroll(QWidget* parent, const char* name, QVBoxLayout*& column) {
    QScrollArea* scroll = ManualEntryCardParts::scrollColumn(parent, name, "scaffold", column);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(12);
    return scroll;
}

}  // namespace

ManualEntryScreen::ManualEntryScreen(StockScreenDeps deps, QWidget* parent)
    : QWidget(parent), _deps(std::move(deps)), _entries(*_deps.manualEntries) {
    setObjectName(QStringLiteral("manualEntryScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    setAttribute(Qt::WA_StyledBackground);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    // buildActions() runs as an argument, so _clear is set before the bar exists; rebuild() relies
    // on both.
    _bar = new CustomAppBarWidget(entryTitle(_entries), true, {}, buildActions(), this);
    page->addWidget(_bar);
    page->addWidget(buildBody(), 1);
    // The screen opens with an empty search: results of an earlier visit are not shown under it.
    _entries.clearSearch();
    // Comes after buildBody(), because rebuild() refreshes the cards made there. The two direct
    // calls arrange and fill the screen without waiting for a first resize or change.
    new ControllerFollower(this, {&_entries}, [this] { rebuild(); });
    placeLayout();
    rebuild();
}

ManualEntryScreen::~ManualEntryScreen() = default;

QWidget* ManualEntryScreen::buildActions() {
    _clear = stockIconButton(MaterialIcons::bin, QStringLiteral("Limpar entrada"),
                             "manualEntryClearButton", nullptr);
    connect(_clear, &QToolButton::clicked, this, &ManualEntryScreen::clearEntry);
    return _clear;
}

// Builds the badge and name as well as the "no supplier" text in the same row. rebuild() shows one
// or the other, so nothing has to be created or removed when the supplier changes.
QWidget* ManualEntryScreen::buildSupplierCard() {
    _supplierCard = new QWidget(this);
    _supplierCard->setObjectName(QStringLiteral("manualEntrySupplierCard"));
    QVBoxLayout* column = ManualEntryCardParts::card(_supplierCard);
    _supplierButton = new QPushButton(QStringLiteral("Selecionar"), _supplierCard);
    _supplierButton->setObjectName(QStringLiteral("manualEntrySupplierButton"));
    _supplierButton->setProperty("themeRole", QStringLiteral("textButton"));
    _supplierButton->setFont(robotoMedium(14));
    _supplierButton->setCursor(Qt::PointingHandCursor);
    connect(_supplierButton, &QPushButton::clicked, this, &ManualEntryScreen::pickSupplier);
    column->addLayout(ManualEntryCardParts::header(MaterialIcons::localShipping,
                                                   QStringLiteral("Fornecedor"), _supplierButton,
                                                   _supplierCard));
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    _supplierBadge = new QLabel(_supplierCard);
    _supplierBadge->setObjectName(QStringLiteral("manualEntrySupplierBadge"));
    _supplierBadge->setProperty("themeRole", QStringLiteral("stockAvatar"));
    _supplierBadge->setFont(robotoBold(16));
    _supplierBadge->setFixedSize(40, 40);
    _supplierBadge->setAlignment(Qt::AlignCenter);
    row->addWidget(_supplierBadge);
    _supplierName = new QLabel(_supplierCard);
    _supplierName->setObjectName(QStringLiteral("manualEntrySupplierName"));
    _supplierName->setProperty("themeRole", QStringLiteral("bodyText"));
    _supplierName->setFont(robotoMedium(15));
    // A QLabel otherwise detects rich text by itself, and a name with markup in it would not be
    // shown as typed.
    _supplierName->setTextFormat(Qt::PlainText);
    _supplierName->setWordWrap(true);
    row->addWidget(_supplierName, 1);
    _noSupplier = new QLabel(QStringLiteral("Nenhum fornecedor informado"), _supplierCard);
    _noSupplier->setObjectName(QStringLiteral("manualEntryNoSupplier"));
    _noSupplier->setProperty("themeRole", QStringLiteral("hint"));
    _noSupplier->setFont(robotoRegular(14));
    row->addWidget(_noSupplier, 1);
    column->addLayout(row);
    return _supplierCard;
}

// Builds two empty arrangements and then the cards, which stay outside any layout until
// placeLayout() puts them in one. The wide page has to be added first, because placeLayout()
// selects it as index 0 and the narrow one as index 1.
QWidget* ManualEntryScreen::buildBody() {
    auto* body = new QWidget(this);
    _modes = new QStackedLayout(body);
    auto* wide = new QWidget(body);
    wide->setObjectName(QStringLiteral("manualEntryWideBody"));
    auto* split = new QHBoxLayout(wide);
    split->setContentsMargins(12, 12, 0, 12);
    split->setSpacing(0);
    _wideLeft = new QVBoxLayout;
    _wideLeft->setSpacing(12);
    split->addLayout(_wideLeft, 1);
    QScrollArea* side = entryScroll(wide, "manualEntrySide", _wideSide);
    side->setFixedWidth(sideWidth);
    // Replaces the 12 on all sides from entryScroll(). The split already leaves 12 above and
    // below, while its right margin and spacing are 0, so this column supplies the gap to the left
    // part and the one at the window's edge.
    _wideSide->setContentsMargins(12, 0, 12, 0);
    split->addWidget(side);
    _modes->addWidget(wide);
    _modes->addWidget(entryScroll(body, "manualEntryNarrowBody", _narrowColumn));

    buildSupplierCard();
    _add = new ManualEntryAddCard(
        _entries, [this] { openNewProductDialog(); }, this);
    _lines = new ManualEntryLinesCard(
        _entries, [this] { openCostManagement(); }, this);
    return body;
}

// Runs on each resize but moves the cards only when the mode changes. _placed lets the first call
// through whatever _wide starts as. A width equal to wideAbove still counts as narrow.
void ManualEntryScreen::placeLayout() {
    const bool wide = width() > wideAbove;
    if (_placed && wide == _wide) return;
    _placed = true;
    _wide = wide;
    // The cards leave the other arrangement first (their items, and its stretch, go with it).
    for (QVBoxLayout* column : {_wideLeft, _wideSide, _narrowColumn})
        while (QLayoutItem* item = column->takeAt(0)) delete item;
    // Deleting the layout items above did not delete the cards, which are widgets with a parent of
    // their own. Adding a card to a column also moves it under the page that holds the column.
    if (wide) {
        _wideLeft->addWidget(_supplierCard);
        // With its stretch the lines card fills the height left under the supplier. In the narrow
        // column the cards scroll together instead, and a stretch at the end takes the spare room.
        _wideLeft->addWidget(_lines, 1);
        _wideSide->addWidget(_add);
        _wideSide->addStretch(1);
    } else {
        _narrowColumn->addWidget(_supplierCard);
        _narrowColumn->addWidget(_add);
        _narrowColumn->addWidget(_lines);
        _narrowColumn->addStretch(1);
    }
    _modes->setCurrentIndex(wide ? 0 : 1);
    _lines->setWide(wide);
}

void ManualEntryScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeLayout();
}

// Reads everything again from the controller, so it can run at any time and as often as needed.
void ManualEntryScreen::rebuild() {
    _bar->setTitle(entryTitle(_entries));
    const std::optional<SupplierModel>& supplier = _entries.draftSupplier();
    // Either a supplier or a line is enough to have something to clear.
    _clear->setEnabled(supplier.has_value() || !_entries.draftLines().isEmpty());
    _supplierButton->setText(supplier ? QStringLiteral("Alterar") : QStringLiteral("Selecionar"));
    _supplierBadge->setVisible(supplier.has_value());
    _supplierName->setVisible(supplier.has_value());
    _noSupplier->setVisible(!supplier);
    // Without a supplier the two labels keep their old text, which does no harm because they were
    // hidden above.
    if (supplier) {
        _supplierBadge->setText(SupplierTexts::initial(supplier->name));
        _supplierName->setText(supplier->name);
    }
    _add->refresh();
    _lines->refresh();
}

// Clearing the draft is not enough: the add card has input of its own, such as the search text,
// that is not part of the draft.
void ManualEntryScreen::clearEntry() {
    _entries.clearDraft();
    _add->reset();
}

void ManualEntryScreen::pickSupplier() {
    runDetached(supplierFlow(this), QStringLiteral("fornecedor da entrada"));
}

// Used by the supplier button and by costsFlow(). After the wait it touches the controller only,
// so it needs no check of the screen, but the controller must still exist. Closing the page
// without a choice keeps the draft's supplier.
QCoro::Task<> ManualEntryScreen::supplierFlow(QPointer<ManualEntryScreen> screen) {
    const StockScreenDeps deps = screen->_deps;
    ManualEntryController* entries = &screen->_entries;
    QCoro::Task<QVariant> picking =
        Navigation::showView(ViewKind::page, [deps] { return new SuppliersScreen(deps); });
    const QVariant picked = co_await std::move(picking);
    if (picked.metaType() == QMetaType::fromType<SupplierModel>())
        entries->setDraftSupplier(picked.value<SupplierModel>());
}

// Without lines there is nothing to cost, and _busy stops a second click from opening the step
// twice.
void ManualEntryScreen::openCostManagement() {
    if (_busy || _entries.draftLines().isEmpty()) return;
    runDetached(costsFlow(this), QStringLiteral("gerência de custos"));
}

// Requires a supplier, loads the costs paid before, opens the costs page and closes this screen if
// that page saved the receipt. _busy stays raised across the waits and is lowered on the ways out
// that keep the screen open.
QCoro::Task<> ManualEntryScreen::costsFlow(QPointer<ManualEntryScreen> screen) {
    ManualEntryController* entries = &screen->_entries;
    screen->_busy = true;
    if (!entries->draftSupplier()) {
        ConfirmationDialogWidget::Options question;
        question.icon = QStringLiteral("assets/image/warning.png");
        question.title = QStringLiteral("Ops!");
        question.description = QStringLiteral("Fornecedor não selecionado.");
        question.leftButtonText = QStringLiteral("Voltar");
        question.rightButtonText = QStringLiteral("Selecionar fornecedor");
        // The value given to back() becomes the dialog's result, read below as the answer. Only a
        // bool that is true counts as yes; an empty result counts as no.
        question.onYes = [] { Navigation::back(true); };
        question.onNo = [] { Navigation::back(false); };
        QCoro::Task<QVariant> asking = ConfirmationDialogWidget::show(std::move(question));
        const QVariant answer = co_await std::move(asking);
        if (!screen) co_return;
        // Lowered before the supplier page opens, as the costs step ends here: once a supplier is
        // chosen, the user starts it again.
        screen->_busy = false;
        if (answer.metaType() == QMetaType::fromType<bool>() && answer.toBool())
            co_await supplierFlow(screen);
        co_return;
    }
    // Read before the costs page opens, because after a save the draft may no longer tell an edit
    // from a new receipt. The message at the end depends on it.
    const bool editing = entries->editingEntryId().has_value();
    // Awaited before the page is built, so that the earlier costs are there for it to compare
    // with.
    co_await entries->loadPreviousCosts();
    if (!screen) co_return;
    const StockScreenDeps deps = screen->_deps;
    QCoro::Task<QVariant> costing =
        Navigation::showView(ViewKind::page, [deps] { return new CostManagementScreen(deps); });
    const QVariant saved = co_await std::move(costing);
    if (!screen) co_return;
    screen->_busy = false;
    // Any result but true means nothing was saved, so this screen stays open for the user to go
    // on.
    if (saved.metaType() != QMetaType::fromType<bool>() || !saved.toBool()) co_return;
    // Closing may destroy the screen, so from here on only the local flag is used.
    Navigation::closeView(screen);
    showCustomSnackBar(editing
                           ? QStringLiteral("Entrada atualizada: estoque ajustado pela diferença.")
                           : QStringLiteral("Entrada registrada: estoque e preços atualizados."),
                       false);
}

void ManualEntryScreen::openNewProductDialog() {
    runDetached(newProductFlow(this), QStringLiteral("cadastrar produto da entrada"));
}

// Offers the text typed in the search as the new product's description. The dialog's builder
// captures copies and the controller's pointer, not the screen.
QCoro::Task<> ManualEntryScreen::newProductFlow(QPointer<ManualEntryScreen> screen) {
    ManualEntryController* entries = &screen->_entries;
    const QString description = screen->_add->searchInput()->text().trimmed();
    const auto pickCategory = screen->_deps.pickCategory;
    QCoro::Task<QVariant> registering =
        Navigation::showView(ViewKind::dialog, [entries, pickCategory, description] {
            return new ManualEntryProductDialog(*entries, pickCategory, description);
        });
    const QVariant made = co_await std::move(registering);
    const std::optional<ManualEntryNewProduct> product = ManualEntryNewProduct::from(made);
    // Stops when the screen is gone, and also when the dialog was closed without giving a product.
    if (!screen || !product) co_return;
    const QString quoted = u'"' + product->product.name + u'"';
    // With quantity 0 the product is only selected in the add card, where cost and quantity are
    // still to be typed. With quantity 3 it becomes a line of the draft at once, with the cost
    // from the dialog.
    if (product->quantity < 1) {
        screen->_add->select(product->product);
        showCustomSnackBar(quoted + QStringLiteral(" pronto — informe custo e quantidade."), false);
    } else {
        entries->addLine(product->product, product->quantity, product->cost);
        showCustomSnackBar(quoted + QStringLiteral(" cadastrado e adicionado à entrada."), false);
    }
    // Done in both cases, since the search that led to the dialog has served its purpose.
    entries->clearSearch();
}
