/*
 * Adapts the cash register's printing interface to the print dispatcher. The three receipt methods
 * only forward, while the default-printer query reads the printer controller directly. The reprint
 * does more: it fetches the order, has the order controller load its items, asks the fiscal guard
 * and only then prints. Collaborators are looked up in the container on every call, so none is
 * held between calls.
 */
#include "features/print_job/helpers/dispatched_caixa_printing.h"

#include <stdexcept>

#include "features/fiscal/helpers/fiscal_print_guard.h"
#include "features/order/controllers/order_controller.h"
#include "features/order/domain/services/order_service_interface.h"
#include "features/print_job/helpers/print_dispatcher.h"
#include "features/printer/controllers/printer_controller.h"
#include "helper/get_di.h"

QCoro::Task<bool> DispatchedCaixaPrinting::printCaixaMovimento(QString dataHora, QString descricao,
                                                               std::optional<QString> metodoLabel,
                                                               QString tipoLabel, double valor,
                                                               bool respectAutoPrintSettings) {
    co_return co_await PrintDispatcher::printCaixaMovimento(
        std::move(dataHora), std::move(descricao), std::move(metodoLabel), std::move(tipoLabel),
        valor, respectAutoPrintSettings);
}

QCoro::Task<bool> DispatchedCaixaPrinting::printCaixaAbertura(CaixaSessionModel session) {
    co_return co_await PrintDispatcher::printCaixaAbertura(std::move(session));
}

QCoro::Task<bool> DispatchedCaixaPrinting::printCaixaFechamento(qint64 sessionId) {
    co_return co_await PrintDispatcher::printCaixaFechamento(sessionId);
}

// Empty both when no printer controller is registered and when it has no default printer; callers
// can't tell the two apart.
std::optional<CaixaDefaultPrinter> DispatchedCaixaPrinting::defaultPrinter() const {
    const PrinterController* printers = Get::tryFind<PrinterController>();
    if (!printers) return std::nullopt;
    const std::optional<SavedPrinter> printer = printers->defaultPrinter();
    if (!printer) return std::nullopt;
    return CaixaDefaultPrinter{printer->name, printer->enabled, printer->mostrarUltimaVenda};
}

QCoro::Task<CaixaOrderReprint> DispatchedCaixaPrinting::reprintOrder(qint64 orderId) {
    OrderServiceInterface* service = Get::tryFind<OrderServiceInterface>();
    OrderController* orders = Get::tryFind<OrderController>();
    // Missing services are an exception, not a result value, so the caller meets it when awaiting
    // the task.
    if (!service || !orders) throw std::runtime_error("serviço de pedidos indisponível");
    const std::optional<OrderModel> order = co_await service->getOrderWithId(orderId);
    if (!order) co_return CaixaOrderReprint::orderNotFound;
    co_await orders->getOrderDetails(orderId);
    // The items come from the controller's own state, so this read must follow the awaited load.
    // An unset list is treated like an empty one and ends as noItems.
    QList<OrderDetailsModel> details = orders->orderDetailsList().value_or(QList<OrderDetailsModel>{});
    if (details.isEmpty()) co_return CaixaOrderReprint::noItems;
    // Without a registered guard the reprint goes ahead. The check needs the items, so it must run
    // before they are moved into the print call.
    if (const FiscalPrintGuard* guard = Get::tryFind<FiscalPrintGuard>();
        guard && !guard->canPrintOrderDetails(details))
        co_return CaixaOrderReprint::blockedByFiscalGuard;
    PrintRouting::OrderFlags flags;
    flags.defaultPrinterOnly = true;
    const bool printed = co_await PrintDispatcher::printOrder(*order, std::move(details), flags);
    // A false answer from the dispatcher, such as when no routing is registered, becomes notSent.
    co_return printed ? CaixaOrderReprint::sent : CaixaOrderReprint::notSent;
}
