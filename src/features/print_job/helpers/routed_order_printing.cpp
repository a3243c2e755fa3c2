/*
 * Connects order printing to the routing, the printer settings and the fiscal guard. The switches
 * are read afresh at each call, so changed settings apply at once.
 */
#include "features/print_job/helpers/routed_order_printing.h"

#include <stdexcept>

#include "features/print_job/controllers/print_routing.h"
#include "features/printer/controllers/printer_controller.h"
#include "features/fiscal/helpers/fiscal_print_guard.h"

// Routing and printer controller are held by reference and must outlive this object. The guard is
// a function, so it is looked up at each check and may appear later.
RoutedOrderPrinting::RoutedOrderPrinting(PrintRouting& routing, PrinterController& printer,
                                         std::function<const FiscalPrintGuard*()> guard)
    : _routing(routing), _printer(printer), _guard(std::move(guard)) {}

bool RoutedOrderPrinting::comandaRetirada() const {
    return _printer.automationSettings().onComandaRetirada;
}

bool RoutedOrderPrinting::comandaDelivery() const {
    return _printer.automationSettings().onComandaDelivery;
}

bool RoutedOrderPrinting::canPrintOrderDetails(const QList<OrderDetailsModel>& lines) {
    // An empty function and a null guard both mean that printing is allowed.
    const FiscalPrintGuard* guard = _guard ? _guard() : nullptr;
    return !guard || guard->canPrintOrderDetails(lines);
}

QCoro::Task<bool> RoutedOrderPrinting::printOrder(OrderModel order, QList<OrderDetailsModel> lines,
                                                  OrderPrintOptions options) {
    PrintRouting::OrderFlags flags;
    flags.defaultPrinterOnly = options.defaultPrinterOnly;
    flags.skipDefaultPrinter = options.skipDefaultPrinter;
    flags.isCancelled = options.isCancelled;
    const bool sent = co_await _routing.printOrder(std::move(order), std::move(lines), flags);
    // Failure leaves as an exception, so the returned value is never false and callers must be
    // ready to catch.
    if (!sent) throw std::runtime_error("a impressão do pedido falhou");
    co_return true;
}
