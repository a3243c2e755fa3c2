/*
 * Shows the stock movements under two rows of filter chips. The filters, pages and loading state
 * live in StockController; this screen only sends it clicks, scrolling and reloads, and redraws in
 * rebuild() whenever it reports a change. Chips and their buttons are paired by position, so the
 * choice lists and the button lists must keep the same order and length.
 */
#include "features/stock/screens/stock_history_screen.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "common/controller_follower.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/entity_grid_view.h"
#include "common/widgets/list_picture_source.h"
#include "features/stock/controllers/stock_controller.h"
#include "features/stock/screens/stock_list_body.h"
#include "features/stock/widgets/stock_chips.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_theme.h"
#include "util/messages.h"

const QList<StockChoice>& StockHistoryScreen::itemTypeChips() {
    return StockItemLook::itemTypeChoices();
}

// The empty value stands for no filter. The list is built once and the returned reference stays
// valid, which matters because rebuild() and the lookups index into it on every call.
const QList<StockChoice>& StockHistoryScreen::movementTypeChips() {
    static const QList<StockChoice> chips{
        {QString(), QStringLiteral("Todos")},
        {QStringLiteral("entry"), QStringLiteral("Entrada")},
        {QStringLiteral("exit"), QStringLiteral("Saída")},
        {QStringLiteral("manual_entry"), QStringLiteral("Entrada Manual")},
        {QStringLiteral("adjustment"), QStringLiteral("Ajuste")},
        {QStringLiteral("order"), QStringLiteral("Pedido")},
        {QStringLiteral("cancel"), QStringLiteral("Cancelamento")}};
    return chips;
}

// deps.stock must not be null and must outlive the screen, which keeps only a reference.
StockHistoryScreen::StockHistoryScreen(StockScreenDeps deps, QWidget* parent)
    : QWidget(parent), _stock(*deps.stock) {
    setObjectName(QStringLiteral("stockHistoryScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    setAttribute(Qt::WA_StyledBackground);
    // Lets the screen itself take the keyboard focus, so that F5 reaches keyPressEvent().
    setFocusPolicy(Qt::StrongFocus);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(new CustomAppBarWidget(Messages::text(QStringLiteral("stock_history")), true,
                                           {}, nullptr, this));
    page->addWidget(buildRow(itemTypeChips(), _itemChips, "historyItemType_", false));
    page->addWidget(buildRow(movementTypeChips(), _movementChips, "historyMovementType_", true));

    // The pictures and rows are made before the delegate, which takes references to both.
    _pictures = new ListPictureSource(this);
    _rows = new StockHistoryRows(this);
    EntityGridView::Options options;
    options.listSpacing = 8;
    options.margins = QMargins(12, 6, 12, 12);
    _view = new EntityGridView(
        _rows, std::make_unique<StockHistoryCardDelegate>(*_rows, *_pictures), options);
    _view->setObjectName(QStringLiteral("stockHistoryList"));
    _body = new StockListBody(
        _view, Messages::text(QStringLiteral("no_history_found")),
        [this] { _stock.loadNextHistoryPage(); }, this);
    page->addWidget(_body, 1);

    new ControllerFollower(this, {&_stock}, [this] { rebuild(); });
    // Draws what the controller holds right now; the follower takes care of later changes.
    rebuild();
    // After the first frame, as the screen is shown before its movements.
    QTimer::singleShot(0, this, [this] {
        // The timer is tied to the screen, so nothing is loaded if the screen is destroyed before
        // it fires.
        runDetached(_stock.getStockHistory(true), QStringLiteral("histórico de estoque"));
    });
}

StockHistoryScreen::~StockHistoryScreen() = default;

// Fills made in the order of chips, so it must be passed in empty and called once per list. Object
// names join prefix and value: "exit" gives "historyMovementType_exit", and the empty value
// becomes "historyMovementType_all". The movements flag decides which of the controller's two
// filters a click toggles.
QWidget* StockHistoryScreen::buildRow(const QList<StockChoice>& chips, QList<QPushButton*>& made,
                                      const char* prefix, bool movements) {
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* strip = new QWidget(scroll);
    strip->setProperty("themeRole", QStringLiteral("scaffold"));
    strip->setAttribute(Qt::WA_StyledBackground);
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(12, 6, 12, 2);
    row->setSpacing(8);
    for (const StockChoice& chip : chips) {
        QPushButton* button = stockChip(
            chip.label,
            QLatin1String(prefix) + (chip.value.isEmpty() ? QStringLiteral("all") : chip.value),
            strip);
        // The click handler outlives the loop, so it captures its own copy of the value.
        const QString value = chip.value;
        connect(button, &QPushButton::clicked, this, [this, value, movements] {
            if (movements)
                _stock.toggleHistoryMovementType(value);
            else
                _stock.toggleHistoryItemType(value);
        });
        row->addWidget(button);
        made.append(button);
    }
    row->addStretch(1);
    scroll->setWidget(strip);
    // Measured only after every chip is in the strip, since the size hint depends on them. The
    // vertical scroll bar is off, so the height has to fit the chips: a hint of 40 gives 44.
    scroll->setFixedHeight(strip->sizeHint().height() + 4);
    return scroll;
}

QPushButton* StockHistoryScreen::itemTypeChip(const QString& value) const {
    for (int i = 0; i < itemTypeChips().size(); ++i)
        if (itemTypeChips().at(i).value == value) return _itemChips.at(i);
    return nullptr;
}

QPushButton* StockHistoryScreen::movementTypeChip(const QString& value) const {
    for (int i = 0; i < movementTypeChips().size(); ++i)
        if (movementTypeChips().at(i).value == value) return _movementChips.at(i);
    return nullptr;
}

// Updates the chips first, so they are right even when the loading or empty state returns early.
void StockHistoryScreen::rebuild() {
    const QSet<QString>& items = _stock.historyItemTypes();
    for (int i = 0; i < _itemChips.size(); ++i) {
        const QString& value = itemTypeChips().at(i).value;
        setStockChipSelected(_itemChips.at(i),
                             value.isEmpty() ? items.isEmpty() : items.contains(value));
    }
    const QSet<QString>& moves = _stock.historyMovementTypes();
    for (int i = 0; i < _movementChips.size(); ++i) {
        const QString& value = movementTypeChips().at(i).value;
        setStockChipSelected(_movementChips.at(i),
                             value.isEmpty() ? moves.isEmpty() : moves.contains(value));
    }
    // Returns without touching the rows, so the previous ones stay in the model until the load
    // ends.
    if (_stock.isHistoryLoading()) {
        _body->show(StockListBody::Shown::loading, false, false);
        return;
    }
    const std::optional<QList<StockHistoryItem>> shown = _stock.filteredHistoryItems();
    // No list at all and a list the filters left empty are shown the same way. The old rows are
    // dropped so that none remain in the model.
    if (!shown || shown->isEmpty()) {
        _rows->setRows({});
        _body->show(StockListBody::Shown::empty, false, false);
        return;
    }
    _rows->setRows(*shown);
    // Only the whole list fills a tall window by itself: a filter that keeps a few movements
    // would otherwise fetch every page in search of more.
    const bool unfiltered = items.isEmpty() && moves.isEmpty();
    // With 3 pages in all, pages 1 and 2 give true and page 3 gives false.
    const bool more =
        _stock.historyPage() < PaginationState::pageCount(_stock.historyTotalSize(),
                                                          StockPages<StockHistoryItem>::pageSize);
    _body->show(StockListBody::Shown::list, _stock.isHistoryLoadingMore(), unfiltered && more);
}

void StockHistoryScreen::keyPressEvent(QKeyEvent* event) {
    // The desktop's pull-to-refresh: page 1 anew, both filters emptied.
    if (event->key() == Qt::Key_F5) {
        runDetached(_stock.getStockHistory(true), QStringLiteral("histórico de estoque"));
        return;
    }
    // Other keys go to the base class, which ignores those it does not use so that they travel on
    // to the parent widget.
    QWidget::keyPressEvent(event);
}
