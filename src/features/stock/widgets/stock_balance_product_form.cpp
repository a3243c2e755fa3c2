/*
 * Takes a counted product from search text to a draft item. A keystroke starts a detached search,
 * whose answer fills the suggestions unless a newer search or a pick has overtaken it. Picking a
 * suggestion stores the product and gives the add button its callback; adding builds the item,
 * empties the form and hands the item to the controller. The quantity is kept as a number beside
 * its text, and both typing and the step buttons update it. The buttons' callbacks are set in
 * refresh(), which must run whenever the choice or the draft changes.
 */
#include "features/stock/widgets/stock_balance_product_form.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/widgets/custom_button_widget.h"
#include "common/widgets/entity_grid_view.h"
#include "features/stock/controllers/stock_balance_controller.h"
#include "features/stock/helpers/stock_balance_look.h"
#include "features/stock/widgets/stock_filter_drawer.h"
#include "features/stock/widgets/stock_icon_button.h"
#include "features/stock/widgets/stock_search_field.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"

namespace {

constexpr int suggestionsHeight = 240;

}  // namespace

StockBalanceProductForm::StockBalanceProductForm(StockBalanceController& balances, Search search,
                                                 std::function<void()> onContinue, QWidget* parent)
    : QWidget(parent),
      _balances(balances),
      _searchProduct(std::move(search)),
      _onContinue(std::move(onContinue)) {
    setObjectName(QStringLiteral("stockBalanceProductForm"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(10);
    column->addWidget(stockFilterCaption(QStringLiteral("Produto"), this));
    _search = new StockSearchField(QStringLiteral("Busque pela descrição ou código de barras"),
                                   "balanceProductSearch", this);
    connect(_search, &StockSearchField::edited, this, &StockBalanceProductForm::searched);
    // Clearing takes the path of an empty search, so it also overtakes an answer still under way.
    connect(_search, &StockSearchField::cleared, this, [this] { searched(QString()); });
    column->addWidget(_search);

    _suggestionRows = new StockLineRows(this);
    // The delegate paints from the very rows object that serves the view as its model, so the two
    // cannot show different suggestions.
    _suggestionView =
        new EntityGridView(_suggestionRows, std::make_unique<StockLineDelegate>(*_suggestionRows),
                           EntityGridView::Options{}, this);
    _suggestionView->setObjectName(QStringLiteral("balanceSuggestions"));
    _suggestionView->setProperty("themeRole", QStringLiteral("card"));
    _suggestionView->setFixedHeight(suggestionsHeight);
    _suggestionView->hide();
    connect(_suggestionView, &EntityGridView::triggered, this,
            [this](int row, const QString& action, const QRect&) {
                // Only a trigger without an action name, one on the row itself, picks the product.
                if (action.isEmpty()) pick(row);
            });
    column->addWidget(_suggestionView);
    _noMatch = new QLabel(QStringLiteral("Nenhum produto encontrado."), this);
    _noMatch->setObjectName(QStringLiteral("balanceNoProduct"));
    _noMatch->setProperty("themeRole", QStringLiteral("hint"));
    _noMatch->setFont(robotoRegular(13));
    _noMatch->setAlignment(Qt::AlignCenter);
    _noMatch->setMinimumHeight(40);
    _noMatch->hide();
    column->addWidget(_noMatch);

    column->addSpacing(4);
    column->addWidget(stockFilterCaption(QStringLiteral("Quantidade contada"), this));
    column->addWidget(buildQuantityRow());
    column->addSpacing(4);
    // Both buttons start without a callback; refresh() at the end of the constructor decides
    // whether they get one.
    _add = new CustomButtonWidget(QStringLiteral("Adicionar"), {}, this);
    _add->setObjectName(QStringLiteral("balanceAddButton"));
    column->addWidget(_add);
    _continue = new CustomButtonWidget(QStringLiteral("Continuar"), {}, this);
    _continue->setObjectName(QStringLiteral("balanceContinueButton"));
    _continue->setProperty("themeRole", QStringLiteral("stockSoftButton"));
    column->addWidget(_continue);
    column->addStretch(1);
    refresh();
}

StockBalanceProductForm::~StockBalanceProductForm() = default;

QWidget* StockBalanceProductForm::buildQuantityRow() {
    auto* holder = new QWidget(this);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    _minus = stockIconButton(MaterialIcons::remove, QStringLiteral("Diminuir"), "balanceMinus",
                             holder, 44);
    connect(_minus, &QToolButton::clicked, this, [this] { step(-1); });
    row->addWidget(_minus);
    _quantityInput = new QLineEdit(QStringLiteral("0"), holder);
    _quantityInput->setObjectName(QStringLiteral("balanceQuantity"));
    _quantityInput->setProperty("themeRole", QStringLiteral("fiscalField"));
    _quantityInput->setAlignment(Qt::AlignCenter);
    _quantityInput->setFont(robotoBold(18));
    _quantityInput->setMinimumHeight(44);
    _quantityInput->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // textEdited fires for typing only. Text written by setQuantityText() therefore does not come
    // back through readQuantity(), and the number behind it stays as it was set.
    connect(_quantityInput, &QLineEdit::textEdited, this,
            [this](const QString& text) { _quantity = StockBalanceLook::readQuantity(text); });
    row->addWidget(_quantityInput, 1);
    _plus =
        stockIconButton(MaterialIcons::add, QStringLiteral("Aumentar"), "balancePlus", holder, 44);
    connect(_plus, &QToolButton::clicked, this, [this] { step(1); });
    row->addWidget(_plus);
    return holder;
}

// The subtitles are built from the group names, so the products already found are turned into
// lines again. The argument is a copy, which lets showSuggestions() move it back into _suggested.
void StockBalanceProductForm::setGroupNames(StockGroupNames names) {
    _groupNames = std::move(names);
    showSuggestions(_suggested);
}

// Gives each button its callback or takes it away. Adding needs a chosen product; continuing needs
// at least one draft item and no preview being loaded. The form listens to no signal of the
// controller, so changes there reach the buttons only through this call.
void StockBalanceProductForm::refresh() {
    if (_chosen)
        _add->setOnPressed([this] { addToDraft(); });
    else
        _add->setOnPressed({});
    if (!_balances.draftItems().isEmpty() && !_balances.isLoadingPreview())
        _continue->setOnPressed([this] {
            if (_onContinue) _onContinue();
        });
    else
        _continue->setOnPressed({});
}

void StockBalanceProductForm::searched(const QString& text) {
    // Counted up even for blank text, so an earlier search cannot reopen the list. If "ar" runs as
    // 1 and "arr" as 2, the answer to 1 finds the counter at 2 and is dropped, whichever arrives
    // first.
    const int generation = ++_searchGeneration;
    if (text.trimmed().isEmpty()) {
        _suggested.clear();
        _suggestionView->hide();
        _noMatch->hide();
        return;
    }
    runDetached(searchFlow(this, text, generation), QStringLiteral("busca de produtos do balanço"));
}

// Static and holding a QPointer, because the form can be destroyed while the search is awaited;
// after the co_await it must be checked before any use. The text is taken by value so that it
// lives in the coroutine and not in the caller.
QCoro::Task<> StockBalanceProductForm::searchFlow(QPointer<StockBalanceProductForm> form,
                                                  QString text, int generation) {
    if (!form->_searchProduct) co_return;
    QList<Product> found = co_await form->_searchProduct(std::move(text));
    // A later keystroke's answer, or none for an emptied field, wins over this one.
    if (!form || generation != form->_searchGeneration) co_return;
    form->showSuggestions(std::move(found));
}

void StockBalanceProductForm::showSuggestions(QList<Product> products) {
    _suggested = std::move(products);
    // The products are kept, but with a blank search field the list is neither filled nor shown.
    if (_search->text().trimmed().isEmpty()) return;
    QList<StockLine> lines;
    lines.reserve(_suggested.size());
    for (const Product& product : _suggested) {
        StockLine line;
        line.title = product.name.value_or(QString());
        line.subtitle = StockBalanceLook::suggestionDetail(product, _groupNames);
        lines.append(std::move(line));
    }
    // One line per product in the same order, so a row number of the view is also an index into
    // _suggested.
    _suggestionRows->setRows(std::move(lines));
    _suggestionView->setVisible(!_suggested.isEmpty());
    _noMatch->setVisible(_suggested.isEmpty());
}

void StockBalanceProductForm::pick(int suggestion) {
    // A row that no longer matches a suggestion is ignored.
    if (suggestion < 0 || suggestion >= _suggested.size()) return;
    // A copy, so the choice survives the next search replacing _suggested.
    _chosen = _suggested.at(suggestion);
    // The list closes until the next keystroke; an answer still on its way is dropped.
    ++_searchGeneration;
    _search->lineEdit()->setText(_chosen->name.value_or(QString()));
    _suggestionView->hide();
    _noMatch->hide();
    // Now that a product is chosen, this gives the add button its callback.
    refresh();
}

void StockBalanceProductForm::setQuantityText(const QString& text) {
    _quantityInput->setText(text);
    _quantityInput->setCursorPosition(int(text.size()));
}

// Stops at zero: 0.5 stepped by -1 gives 0, not -0.5, while 1.5 stepped by 1 gives 2.5. The text
// is then written from the number.
void StockBalanceProductForm::step(double by) {
    _quantity = qMax(0.0, _quantity + by);
    setQuantityText(StockBalanceLook::quantity(_quantity));
}

// Does nothing without a chosen product. A missing id becomes 0 and a missing name an empty
// string; the quantity is taken as it stands, zero included.
void StockBalanceProductForm::addToDraft() {
    if (!_chosen) return;
    StockBalanceDraftItem item;
    item.itemType = stockBalanceFood;
    item.itemId = _chosen->id.value_or(0);
    item.name = _chosen->name.value_or(QString());
    item.unit = QStringLiteral("UN");
    item.countedQuantity = _quantity;
    // The item already holds what it needs, so the choice can be dropped. The counter goes up as
    // well, to keep a late answer from filling the emptied form.
    _chosen.reset();
    ++_searchGeneration;
    _search->lineEdit()->clear();
    _suggested.clear();
    _suggestionView->hide();
    _noMatch->hide();
    _quantity = 0;
    setQuantityText(QStringLiteral("0"));
    refresh();
    // Handed over last, so whatever the controller sets off finds the form already reset.
    _balances.addDraftItem(std::move(item));
}
