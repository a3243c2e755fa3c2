/*
 * Lets the user search for a product, give its cost and quantity, and add it to the draft as a
 * line. An edit of the search text runs searched(), which starts a search on the controller, and
 * refresh() turns the controller's search state into a spinner, a result list or an empty text. A
 * picked row goes through pickResult() to select(), which keeps a copy of the product in
 * _selected. addToDraft() checks the form, hands the line to the controller and empties the form
 * for the next product. _shown holds the results the visible rows were made from, so row numbers
 * are looked up there and not in the controller.
 */
#include "features/stock/widgets/manual_entry_add_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/custom_button_widget.h"
#include "common/widgets/entity_grid_view.h"
#include "features/stock/controllers/manual_entry_controller.h"
#include "features/stock/widgets/manual_entry_card_parts.h"
#include "features/stock/widgets/stock_affix_field.h"
#include "features/stock/widgets/stock_quantity_stepper.h"
#include "helper/alerts/snackbar.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/money_input_formatter.h"

namespace {

StockLine resultLine(const StockItem& item) {
    StockLine line;
    line.title = item.name;
    line.titleLines = 2;
    // Unlimited products get no stock text; for the others a missing amount reads as "Estoque: 0".
    if (item.stockType != StockStatus::unlimited)
        line.subtitle =
            QStringLiteral("Estoque: ") + QString::number(item.availableStock.value_or(0));
    return line;
}

// Compares position by position, so the same products in another order count as different. The
// size check comes first because the loop reads b with a's indexes.
bool sameItems(const QList<StockItem>& a, const QList<StockItem>& b) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a.at(i).itemId != b.at(i).itemId || a.at(i).name != b.at(i).name ||
            a.at(i).availableStock != b.at(i).availableStock)
            return false;
    return true;
}

}  // namespace

ManualEntryAddCard::ManualEntryAddCard(ManualEntryController& entries,
                                       std::function<void()> onRegister, QWidget* parent)
    : QWidget(parent), _entries(entries), _onRegister(std::move(onRegister)) {
    setObjectName(QStringLiteral("manualEntryAddCard"));
    QVBoxLayout* column = ManualEntryCardParts::card(this);
    column->addLayout(ManualEntryCardParts::header(QString(), QStringLiteral("Adicionar produto"),
                                                   nullptr, this));
    column->addWidget(ManualEntryCardParts::caption(QStringLiteral("Produto"), this));
    column->addWidget(buildSearchRow());

    // The spinner, the result list and the empty text share this place in the column and all start
    // hidden. A hidden widget takes no room in a layout, so the cost field moves up until
    // refresh() shows one of them.
    _searching = new CircularProgressWidget(this);
    _searching->setObjectName(QStringLiteral("manualEntrySearching"));
    _searching->setFixedSize(24, 24);
    _searching->hide();
    column->addWidget(_searching, 0, Qt::AlignCenter);
    // The rows must exist before the view, since both the view and its delegate are built from
    // them.
    _resultRows = new StockLineRows(this);
    _resultsView =
        new EntityGridView(_resultRows, std::make_unique<StockLineDelegate>(*_resultRows),
                           EntityGridView::Options{}, this);
    _resultsView->setObjectName(QStringLiteral("manualEntryResults"));
    _resultsView->setProperty("themeRole", QStringLiteral("card"));
    _resultsView->setMaximumHeight(resultsHeight);
    _resultsView->hide();
    connect(_resultsView, &EntityGridView::triggered, this,
            [this](int row, const QString& action, const QRect&) {
                // Just a trigger without an action name picks the row.
                if (action.isEmpty()) pickResult(row);
            });
    column->addWidget(_resultsView);
    _noResult = new QLabel(QStringLiteral("Nenhum produto encontrado."), this);
    _noResult->setObjectName(QStringLiteral("manualEntryNoProduct"));
    _noResult->setProperty("themeRole", QStringLiteral("hint"));
    _noResult->setFont(robotoRegular(13));
    _noResult->setAlignment(Qt::AlignCenter);
    _noResult->setMinimumHeight(36);
    _noResult->hide();
    column->addWidget(_noResult);

    column->addWidget(ManualEntryCardParts::caption(QStringLiteral("Preço de custo"), this));
    _cost = new StockAffixField(StockAffixField::Kind::money, QStringLiteral("R$ "), QString(),
                                "manualEntryCost", this);
    _cost->lineEdit()->setPlaceholderText(QStringLiteral("0,00"));
    column->addWidget(_cost);
    QLabel* quantityCaption = ManualEntryCardParts::caption(QStringLiteral("Quantidade"), this);
    quantityCaption->setAlignment(Qt::AlignCenter);
    column->addWidget(quantityCaption);
    _quantity = new StockQuantityStepper(QStringLiteral("manualEntryQuantity"), this);
    column->addWidget(_quantity);
    column->addSpacing(4);
    _add = new CustomButtonWidget(
        QStringLiteral("Adicionar"), [this] { addToDraft(); }, this);
    _add->setObjectName(QStringLiteral("manualEntryAddButton"));
    column->addWidget(_add);
    column->addStretch(1);
}

ManualEntryAddCard::~ManualEntryAddCard() = default;

QWidget* ManualEntryAddCard::buildSearchRow() {
    auto* box = new QWidget(this);
    box->setProperty("themeRole", QStringLiteral("formFieldBox"));
    box->setAttribute(Qt::WA_StyledBackground);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(10, 0, 4, 0);
    row->setSpacing(6);
    auto* icon = new QLabel(MaterialIcons::search, box);
    icon->setProperty("themeRole", QStringLiteral("hint"));
    icon->setFont(AppFonts::iconFont(20));
    row->addWidget(icon);
    _search = new QLineEdit(box);
    _search->setObjectName(QStringLiteral("manualEntrySearch"));
    _search->setProperty("themeRole", QStringLiteral("bareField"));
    _search->setPlaceholderText(QStringLiteral("Busque pela descrição"));
    _search->setFont(robotoRegular(14));
    _search->setMinimumHeight(40);
    // textEdited fires for the user's typing but not for setText() or clear(). With textChanged,
    // select() writing the product's name would run searched() and drop the product it had just
    // chosen.
    connect(_search, &QLineEdit::textEdited, this, &ManualEntryAddCard::searched);
    row->addWidget(_search, 1);
    _register = new QPushButton(QStringLiteral("Cadastrar"), box);
    _register->setObjectName(QStringLiteral("manualEntryRegisterButton"));
    _register->setProperty("themeRole", QStringLiteral("textButton"));
    _register->setFont(robotoMedium(14));
    _register->setCursor(Qt::PointingHandCursor);
    connect(_register, &QPushButton::clicked, this, [this] {
        // Calling an empty std::function throws, so a card made without a callback ignores the
        // click.
        if (_onRegister) _onRegister();
    });
    row->addWidget(_register);
    return box;
}

// Starts the search without waiting for its answer. The refresh() here shows the state right after
// the start; the answer appears at a later refresh(), once the controller has changed.
void ManualEntryAddCard::searched(const QString& text) {
    // Goes first because refresh() keeps both the list and the empty text hidden while a product
    // is chosen.
    _selected.reset();
    runDetached(_entries.searchProducts(text), QStringLiteral("busca de produtos da entrada"));
    refresh();
}

// At most one of the spinner, the list and the empty text is visible afterwards: the last two need
// the search to be over, no product chosen and an answer present, and differ in whether that
// answer has items.
void ManualEntryAddCard::refresh() {
    const std::optional<QList<StockItem>>& results = _entries.searchResults();
    const bool searching = _entries.isSearching();
    const bool list = !searching && !_selected && results && !results->isEmpty();
    // An empty answer to a blank search is not reported: for "  " the trimmed text is empty and
    // nothing is shown.
    const bool none = !searching && !_selected && results && results->isEmpty() &&
                      !_search->text().trimmed().isEmpty();
    _searching->setVisible(searching);
    // _shown and the rows change together, so row i is always _shown.at(i). Equal results leave
    // the rows untouched, and a hidden list keeps its last ones, which are still right if the same
    // results return.
    if (list && !sameItems(_shown, *results)) {
        _shown = *results;
        QList<StockLine> lines;
        lines.reserve(_shown.size());
        for (const StockItem& item : _shown) lines.append(resultLine(item));
        _resultRows->setRows(std::move(lines));
    }
    _resultsView->setVisible(list);
    _noResult->setVisible(none);
}

void ManualEntryAddCard::pickResult(int row) {
    // A hidden list still holds its old rows, so a pick is refused unless the list is on screen
    // and the row lies within _shown.
    if (!_resultsView->isVisible() || row < 0 || row >= _shown.size()) return;
    select(_shown.at(row));
}

// The product may be a reference into _shown, so it is copied first and last read before
// clearSearch(). With _selected already set, a refresh() during or after that call hides the list
// and leaves _shown alone.
void ManualEntryAddCard::select(const StockItem& product) {
    _selected = product;
    _search->setText(product.name);
    _entries.clearSearch();
    refresh();
}

// clear() does not emit textEdited, so no search starts here. The controller's own search state is
// not touched; addToDraft() clears it separately.
void ManualEntryAddCard::reset() {
    _selected.reset();
    _search->clear();
    _cost->setText(QString());
    _quantity->setValue(0);
    refresh();
}

// Asks for the product before the quantity. Either refusal returns before reset(), so what was
// typed stays in the form.
void ManualEntryAddCard::addToDraft() {
    const double cost = MoneyInputFormatter::parse(_cost->text());
    if (!_selected) {
        showCustomSnackBar(QStringLiteral("Busque e selecione um produto."));
        return;
    }
    const std::optional<qint64> quantity = _quantity->read();
    // Refuses an unreadable quantity as well as one below 1, such as the 0 that reset() leaves in
    // the stepper.
    if (!quantity || *quantity < 1) {
        showCustomSnackBar(QStringLiteral("Informe uma quantidade maior que zero."));
        return;
    }
    // Must run before reset(), which empties _selected and the fields.
    _entries.addLine(*_selected, *quantity, cost);
    reset();
    _entries.clearSearch();
}
