/*
 * Answers the tables floor's questions about printing and sends its bill and cancellation prints
 * to the dispatcher. Both prints use the same dispatcher routine and differ in the flags set and
 * the fees passed. The two queries only look up registered objects and read their settings, so
 * they can be asked without starting a print.
 */
#include "features/print_job/helpers/dispatched_table_floor_printing.h"

#include "features/fiscal/helpers/fiscal_print_guard.h"
#include "features/print_job/helpers/print_dispatcher.h"
#include "features/printer/controllers/printer_controller.h"
#include "helper/get_di.h"

bool DispatchedTableFloorPrinting::canPrintTableOrderItems(
    const QList<std::shared_ptr<TableOrderItem>>& lines) const {
    // Without the fiscal configuration there is no emission to guard.
    const FiscalPrintGuard* guard = Get::tryFind<FiscalPrintGuard>();
    return !guard || guard->canPrintTableOrderItems(lines);
}

bool DispatchedTableFloorPrinting::printsBillOnPaymentRequest() const {
    const PrinterController* printers = Get::tryFind<PrinterController>();
    // The general switch comes first: when it is off, the printer's own setting is not consulted.
    if (!printers || !printers->automationSettings().onConferenciaMesa) return false;
    const std::optional<SavedPrinter> printer = printers->defaultPrinter();
    // With no default printer there is no per-printer setting to veto the bill, so the general
    // switch alone decides.
    return !printer || printer->autoPrintConferencia;
}

QCoro::Task<bool> DispatchedTableFloorPrinting::printTableBill(TableOrderData tableOrder,
                                                               qint64 orderId,
                                                               QList<TableFee> fees) {
    PrintRouting::TableFlags flags;
    flags.skipPrintPoints = true;
    // QCoro tasks start when called, so naming the task before awaiting it does not delay the
    // print.
    auto step1 =
        PrintDispatcher::printTableOrder(std::move(tableOrder), orderId, std::move(fees), flags);
    co_return co_await std::move(step1);
}

QCoro::Task<bool> DispatchedTableFloorPrinting::printCancelledTableOrder(TableOrderData tableOrder,
                                                                         qint64 orderId) {
    PrintRouting::TableFlags flags;
    flags.isCancelled = true;
    // Named first: GCC 12 destroys a temporary argument of an awaited call twice.
    const QList<TableFee> noFees;
    auto step2 = PrintDispatcher::printTableOrder(std::move(tableOrder), orderId, noFees, flags);
    co_return co_await std::move(step2);
}
