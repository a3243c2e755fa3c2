/*
 * Loads the history page by page into one growing list. Choosing a filter or asking for page 1
 * starts over under a new generation number, and scrolling asks for the following page until the
 * total runs out. The requested offsets keep a page from being appended twice, and the generation
 * number drops answers that belong to an abandoned list.
 */
#include "features/order/controllers/order_controller.h"

#include "features/order/controllers/order_log.h"
#include "features/order/domain/services/order_service_interface.h"
#include "helper/runtime/detached_task.h"
#include "util/json_reader.h"

// The order history: its pages by status, as the list scrolls.

QCoro::Task<> OrderController::getPaginatedOrders(int offset, bool reload) {
    // Page 1 without reload keeps the old list on screen until the answer replaces it; reload
    // empties it at once.
    if (offset == 1 || reload) {
        _requestedOffsets.clear();
        _historyOffset = 1;
        ++_historyGeneration;
        if (reload) _historyOrders.reset();
        notify();
    }
    if (_requestedOffsets.contains(offset)) {
        if (_paginate) {
            _paginate = false;
            notify();
        }
        co_return;
    }
    _requestedOffsets.append(offset);
    const quint64 generation = _historyGeneration;
    // An index outside the filters yields none from value(), which asks for "all".
    const QString status = historyStatusKey(_historyStatuses.value(_historyIndex));
    std::optional<PaginatedOrderModel> page;
    try {
        page = co_await _service.getPaginatedOrderList(offset, status);
    } catch (const JsonReadError& e) {
        OrderLog::log(QStringLiteral("Página do histórico ilegível"),
                      QStringLiteral("offset=") + QString::number(offset) +
                          QStringLiteral(" err=") + QString::fromUtf8(e.what()),
                      LogLevel::error);
    }
    if (!page) co_return;
    // A page of a status or a load the user has since left behind is not theirs to see.
    if (generation != _historyGeneration) co_return;
    if (offset == 1 || !_historyOrders) _historyOrders = QList<OrderModel>();
    if (page->orders) _historyOrders->append(*page->orders);
    _historyTotalSize = page->totalSize;
    _paginate = false;
    notify();
}

QString OrderController::historyStatusKey(const std::optional<OrderStatus>& status) {
    return status ? backendText(*status) : QStringLiteral("all");
}

void OrderController::setHistoryIndex(int index) {
    // Set before the request, which reads its status from it.
    _historyIndex = index;
    runDetached(getPaginatedOrders(1, true), QStringLiteral("histórico de pedidos"));
    notify();
}

void OrderController::showBottomLoader() {
    _paginate = true;
    notify();
}

void OrderController::setHistoryOffset(int offset) {
    _historyOffset = offset;
}

void OrderController::loadNextHistoryPage() {
    if (!_historyOrders || _paginate || !_historyTotalSize) return;
    // Rounds up to pages of ten: a total of 21 gives 30 / 10 = 3 pages, 20 gives 2 and 0 gives 0.
    const qint64 pages = (*_historyTotalSize + 9) / 10;
    if (_historyOffset >= pages) return;
    ++_historyOffset;
    showBottomLoader();
    runDetached(getPaginatedOrders(_historyOffset, false), QStringLiteral("histórico de pedidos"));
}
