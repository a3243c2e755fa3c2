/*
 * Adds the printed slips to the table operations: the bill on a payment request, the cancellation
 * tickets and the closing print of a paid table. Each method lets the plain operation of the
 * controller finish first and then starts the print detached, so neither the printer's speed nor
 * its failure changes the result. What a slip needs is taken before the operation if the operation
 * would wipe it, and read afterwards if the slip should show the new state. Without a printing
 * service or a back-end order id nothing is printed.
 */
#include <qcoro/qcorotimer.h>

#include "features/table/controllers/table_controller.h"
#include "helper/runtime/detached_task.h"
#include "interface/table_printing.h"
#include "util/app_logger.h"

namespace {

// The print is started and not awaited; whatever it throws is logged and goes no further.
void startPrint(QCoro::Task<bool> print, const QString& what) {
    // The task is passed as a parameter and not captured: parameters live in the coroutine's own
    // frame, while captures would be gone with the temporary lambda at the first wait. The wrapper
    // also drops the bool, as nobody waits for it.
    runDetached(
        [](QCoro::Task<bool> task) -> QCoro::Task<> { co_await std::move(task); }(std::move(print)),
        what);
}

// Order and fees are held by value for the length of the delay. The printing service is a bare
// pointer, so it has to outlive the wait.
QCoro::Task<> printClosingLater(TablePrinting* printing, int delayMs,
                                std::shared_ptr<TableOrderData> order, qint64 orderId,
                                QList<TableFee> fees) {
    co_await QCoro::sleepFor(std::chrono::milliseconds(delayMs));
    QCoro::Task<> finishing =
        printing->finalizeTableSaleWithFeedback(*order, orderId, std::move(fees));
    co_await std::move(finishing);
}

}  // namespace

QCoro::Task<> TableController::requestPaymentWithBill(qint64 tableId) {
    QCoro::Task<> requesting = requestPayment(tableId);
    co_await std::move(requesting);
    // Read after the request was stored, so the bill is made from the table as it stands now.
    const TablePtr now = getTable(tableId);
    TablePrinting* printing = _deps.printing ? _deps.printing() : nullptr;
    // Catches what the checks or the start of the print throw at once, so the caller sees the
    // payment request succeed.
    try {
        if (now && now->currentOrder && now->orderId && printing &&
            printing->printsBillOnPaymentRequest() &&
            printing->canPrintTableOrderItems(now->currentOrder->items))
            startPrint(printing->printTableBill(*now->currentOrder, *now->orderId, tableFees()),
                       QStringLiteral("conferência da mesa"));
    } catch (...) {
        // The request is already stored; a bill that cannot print changes nothing of it.
    }
}

QCoro::Task<bool> TableController::cancelTableOrderWithTicket(qint64 tableId) {
    // Taken before the cancellation: the order as it was is what the kitchen sees cancelled.
    const TablePtr before = getTable(tableId);
    // Filled together with orderId, so a set value here is enough to allow reading the id below.
    std::optional<TableOrderData> printed;
    std::optional<qint64> orderId;
    if (before && before->currentOrder && before->orderId) {
        // Copied by value, so the ticket does not depend on what happens to the table's order
        // while the back end answers.
        printed = *before->currentOrder;
        orderId = before->orderId;
    }
    QCoro::Task<bool> cancelling = cancelTableOrder(tableId);
    if (!co_await std::move(cancelling)) co_return false;
    // Printed once the back end took the cancellation, so the kitchen never drops an order that
    // is still open.
    TablePrinting* printing = _deps.printing ? _deps.printing() : nullptr;
    try {
        if (printed && printing && printing->canPrintTableOrderItems(printed->items))
            startPrint(printing->printCancelledTableOrder(*printed, *orderId),
                       QStringLiteral("cancelamento da mesa"));
    } catch (...) {
        // The deletion stands whatever the print does.
    }
    co_return true;
}

// Returns the removed line whether or not a ticket is printed; an empty result means nothing was
// removed, and then there is no ticket.
QCoro::Task<TableController::ItemPtr> TableController::removeOrderLineWithTicket(qint64 tableId,
                                                                                 int position) {
    QCoro::Task<ItemPtr> removing = removeOrderLine(tableId, position);
    const ItemPtr line = co_await std::move(removing);
    if (!line) co_return line;
    // Taken after the removal, so the order handed to the ticket already has its totals without
    // the line.
    const TablePtr after = getTable(tableId);
    TablePrinting* printing = _deps.printing ? _deps.printing() : nullptr;
    if (!after || !after->orderId || !after->currentOrder || !printing) co_return line;
    try {
        if (printing->canPrintTableOrderItems({line}))
            runDetached(
                printing->printCancelledTableItem(*after->currentOrder, *after->orderId, *line),
                QStringLiteral("cancelamento de item da mesa"));
    } catch (...) {
        // The line stays removed whatever the print does.
    }
    co_return line;
}

// The table comes as a copy because completeTableOrder clears the id on the real one, and the
// closing print still needs it.
QCoro::Task<> TableController::completePaidTable(RestaurantTableModel table, OrderPtr order,
                                                 QList<TableFee> charged,
                                                 std::function<void()> freed) {
    TablePrinting* printing = _deps.printing ? _deps.printing() : nullptr;
    bool print = false;
    if (order && table.orderId && printing) {
        try {
            // Asked before the table is closed. If the check throws a standard exception, it is
            // logged, print stays false and the payment is completed all the same.
            print = printing->canPrintTableOrderItems(order->items);
        } catch (const std::exception& error) {
            AppLogger::instance().log(
                LogCategory::print,
                QStringLiteral("Falha ao preparar impressão do fechamento de mesa #%1")
                    .arg(*table.orderId),
                QString::fromUtf8(error.what()), LogLevel::error);
        }
    }
    QCoro::Task<> completing = completeTableOrder(table.id);
    co_await std::move(completing);
    // Called once the table is free and saved, and before the print is started, so the view need
    // not wait for the printer.
    if (freed) freed();
    // print is only true when the order, its id and the printing service are all there, so they
    // can be used without a further check. The deep copy keeps later changes to the order off the
    // slip during the delay.
    if (print)
        runDetached(printClosingLater(printing, _options.printAfterPaymentViewMs, order->deepCopy(),
                                      *table.orderId, std::move(charged)),
                    QStringLiteral("impressão do fechamento da mesa"));
}
