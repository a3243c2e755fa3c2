/*
 * Keeps two separately paged lists, the stock levels and the stock movements, and fetches their
 * pages from the service. Each load follows the same path: begin() claims the current page, the
 * service is awaited, and finish() stores the answer unless a reset came in between. Scrolling
 * moves the page counter first and then starts the same load detached. The levels are filtered by
 * the request itself, so a new tab or search resets the list, while the history filters only pick
 * from the movements already held.
 */
#include "features/stock/controllers/stock_controller.h"

#include "features/stock/domain/services/stock_service_interface.h"
#include "helper/runtime/detached_task.h"

namespace {

// An empty tab or search becomes no filter in the request, so the screens can use "" for
// everything.
std::optional<QString> stockFilterText(const QString& text) {
    if (text.isEmpty()) return std::nullopt;
    return text;
}

void stockToggle(QSet<QString>& set, const QString& value) {
    if (value.isEmpty()) {
        set.clear();
        return;
    }
    // remove() tells whether the value was there, so one lookup decides: {a, b} toggled with b
    // gives {a}, and toggled again gives {a, b}.
    if (!set.remove(value)) set.insert(value);
}

}  // namespace

StockController::StockController(StockServiceInterface& service, QObject* parent)
    : Controller(parent), _service(service) {}

StockController::~StockController() = default;

QCoro::Task<> StockController::getStockList(bool reload) {
    if (reload) {
        _list.reset();
        notify();
    }
    // No request means this page was already asked for since the last reset, so repeated calls
    // send nothing twice.
    const std::optional<StockPages<StockItem>::Request> request = _list.begin();
    if (!request) co_return;
    notify();
    std::optional<StockListModel> page = co_await _service.getStockList(
        stockFilterText(_selectedType), request->page, stockFilterText(_searchQuery));
    const qint64 total = page ? page->totalSize : 0;
    // Stays none when the service gave no page; finish() then keeps the items and ignores the
    // total of 0 passed along.
    std::optional<QList<StockItem>> items;
    if (page) items = std::move(page->stockItems);
    if (_list.finish(*request, std::move(items), total)) notify();
}

void StockController::loadNextPage() {
    if (_list.advance()) runDetached(getStockList(), QStringLiteral("página do estoque"));
}

// The reset is done here, so the load runs without reload. Callers set their field before calling,
// because the request reads the tab and search from the members.
void StockController::resetList() {
    _list.reset();
    notify();
    runDetached(getStockList(), QStringLiteral("estoque"));
}

void StockController::setType(const QString& itemType) {
    _selectedType = itemType;
    resetList();
}

void StockController::setSearch(const QString& search) {
    _searchQuery = search;
    resetList();
}

std::optional<QList<StockHistoryItem>> StockController::filteredHistoryItems() const {
    const std::optional<QList<StockHistoryItem>>& all = _history.items();
    if (!all) return std::nullopt;
    // Within one filter any chosen value matches, but an item must pass both filters. No filter at
    // all returns the whole loaded list.
    if (_historyItemTypes.isEmpty() && _historyMovementTypes.isEmpty()) return all;
    QList<StockHistoryItem> kept;
    for (const StockHistoryItem& item : *all) {
        if (!_historyItemTypes.isEmpty() && !_historyItemTypes.contains(item.itemType)) continue;
        if (!_historyMovementTypes.isEmpty() && !_historyMovementTypes.contains(item.movementType))
            continue;
        kept.append(item);
    }
    return kept;
}

QCoro::Task<> StockController::getStockHistory(bool reload) {
    if (reload) {
        _history.reset();
        _historyItemTypes.clear();
        _historyMovementTypes.clear();
        notify();
    }
    const std::optional<StockPages<StockHistoryItem>::Request> request = _history.begin();
    if (!request) co_return;
    notify();
    // Only the page number is sent, so the total counts movements before filtering.
    std::optional<StockHistoryModel> page = co_await _service.getStockHistory(request->page);
    const qint64 total = page ? page->totalSize : 0;
    std::optional<QList<StockHistoryItem>> items;
    if (page) items = std::move(page->historyItems);
    if (_history.finish(*request, std::move(items), total)) notify();
}

void StockController::loadNextHistoryPage() {
    if (_history.advance())
        runDetached(getStockHistory(), QStringLiteral("página do histórico de estoque"));
}

void StockController::toggleHistoryItemType(const QString& itemType) {
    stockToggle(_historyItemTypes, itemType);
    notify();
}

void StockController::toggleHistoryMovementType(const QString& movementType) {
    stockToggle(_historyMovementTypes, movementType);
    notify();
}
