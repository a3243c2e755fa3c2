/*
 * Implements the table's printing interface on top of the print dispatcher, and hands the closing
 * of a sale to the sale-finishing flow. Bill, kitchen tickets, placed order and cancellation all
 * reach one dispatcher routine; the flags and fees passed make the difference. The yes-or-no
 * queries read the guard or the printer settings and start nothing, and the print methods don't
 * consult them, so the caller must ask first.
 */
#include "features/print_job/helpers/dispatched_table_printing.h"

#include "features/fiscal/helpers/fiscal_print_guard.h"
#include "features/print_job/controllers/sale_finishing_flow.h"
#include "features/print_job/helpers/print_dispatcher.h"
#include "features/printer/controllers/printer_controller.h"
#include "helper/get_di.h"

// Only a reference is kept, so the flow must outlive this object and any closing still in
// progress.
DispatchedTablePrinting::DispatchedTablePrinting(SaleFinishingFlow& saleFinishing)
    : _saleFinishing(saleFinishing) {}

bool DispatchedTablePrinting::canPrintTableOrderItems(
    const QList<std::shared_ptr<TableOrderItem>>& lines) const {
    // Without the fiscal configuration there is no emission to guard.
    const FiscalPrintGuard* guard = Get::tryFind<FiscalPrintGuard>();
    return !guard || guard->canPrintTableOrderItems(lines);
}

bool DispatchedTablePrinting::printsBillOnPaymentRequest() const {
    const PrinterController* printers = Get::tryFind<PrinterController>();
    // A missing controller counts as the switch being off, so no bill is printed on its own.
    if (!printers || !printers->automationSettings().onConferenciaMesa) return false;
    const std::optional<SavedPrinter> printer = printers->defaultPrinter();
    // The default printer can veto the bill with its own setting; without a default printer there
    // is nothing to veto it.
    return !printer || printer->autoPrintConferencia;
}

QCoro::Task<bool> DispatchedTablePrinting::printTableBill(TableOrderData tableOrder, qint64 orderId,
                                                          QList<TableFee> fees) {
    PrintRouting::TableFlags flags;
    // Only this flag is set; the others keep their defaults. The kitchen tickets below set
    // skipDefaultPrinter instead.
    flags.skipPrintPoints = true;
    auto printing =
        PrintDispatcher::printTableOrder(std::move(tableOrder), orderId, std::move(fees), flags);
    co_return co_await std::move(printing);
}

bool DispatchedTablePrinting::printsKitchenTicketsOnPlacement() const {
    const PrinterController* printers = Get::tryFind<PrinterController>();
    // Unlike the bill, this depends on the general switch alone: no setting of the default printer
    // is read.
    return printers && printers->automationSettings().onComandaMesa;
}

QCoro::Task<bool> DispatchedTablePrinting::printKitchenTickets(TableOrderData tableOrder,
                                                               qint64 orderId) {
    PrintRouting::TableFlags flags;
    flags.skipDefaultPrinter = true;
    // A named list rather than a temporary argument, because GCC 12 can destroy temporaries of an
    // awaited call twice. The same holds for the cancellation below.
    const QList<TableFee> noFees;
    QCoro::Task<bool> printing =
        PrintDispatcher::printTableOrder(std::move(tableOrder), orderId, noFees, flags);
    co_return co_await std::move(printing);
}

QCoro::Task<bool> DispatchedTablePrinting::printPlacedOrder(TableOrderData tableOrder,
                                                            qint64 orderId) {
    // Relies on the dispatcher's default arguments, an empty fee list and default flags, so
    // neither of the two skip flags is set here.
    QCoro::Task<bool> printing = PrintDispatcher::printTableOrder(std::move(tableOrder), orderId);
    co_return co_await std::move(printing);
}

QCoro::Task<bool> DispatchedTablePrinting::printCancelledTableOrder(TableOrderData tableOrder,
                                                                    qint64 orderId) {
    PrintRouting::TableFlags flags;
    flags.isCancelled = true;
    const QList<TableFee> noFees;
    auto printing = PrintDispatcher::printTableOrder(std::move(tableOrder), orderId, noFees, flags);
    co_return co_await std::move(printing);
}

QCoro::Task<> DispatchedTablePrinting::reprintTableOrder(TableOrderData tableOrder, qint64 orderId,
                                                         bool defaultPrinterOnly,
                                                         QList<TableFee> fees,
                                                         bool skipDefaultPrinter) {
    // The dispatcher's answer is dropped, since this operation returns nothing. Mind the order of
    // arguments: the fees stand between the two flags, and swapping the flags would still compile.
    co_await PrintDispatcher::reprintTableOrder(std::move(tableOrder), orderId, defaultPrinterOnly,
                                                std::move(fees), skipDefaultPrinter);
}

QCoro::Task<> DispatchedTablePrinting::printCancelledTableItem(TableOrderData tableOrder,
                                                               qint64 orderId,
                                                               TableOrderItem item) {
    co_await PrintDispatcher::printCancelledTableItem(std::move(tableOrder), orderId,
                                                      std::move(item));
}

QCoro::Task<> DispatchedTablePrinting::finalizeTableSaleWithFeedback(TableOrderData tableOrder,
                                                                     qint64 orderId,
                                                                     QList<TableFee> fees) {
    // The one operation that bypasses the dispatcher here. The order and fees are moved into the
    // flow, so they must not be used after this call.
    co_await _saleFinishing.finalizeTableSaleWithFeedback(std::move(tableOrder), orderId,
                                                          std::move(fees));
}
