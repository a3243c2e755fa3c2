/*
 * Passes print requests on to the routing object found in the container. The lookup is repeated on
 * every call, so a routing registered later is picked up and no pointer is kept here. Most
 * operations return the routing's own answer, and false when there is no routing; the reprint and
 * the cancelled item differ, because no answer is taken from the routing for them.
 */
#include "features/print_job/helpers/print_dispatcher.h"

#include "helper/get_di.h"

// Order and items are taken by value: the coroutine owns them while it is suspended, so the
// caller's objects may go away before printing ends.
QCoro::Task<bool> PrintDispatcher::printOrder(OrderModel order, QList<OrderDetailsModel> items,
                                              PrintRouting::OrderFlags flags) {
    PrintRouting* routing = Get::tryFind<PrintRouting>();
    // False here means nothing was attempted; the caller can't tell it from a false returned by
    // the routing.
    if (!routing) co_return false;
    co_return co_await routing->printOrder(std::move(order), std::move(items), flags);
}

QCoro::Task<bool> PrintDispatcher::printTableOrder(TableOrderData tableOrder, qint64 orderId,
                                                   QList<TableFee> fees,
                                                   PrintRouting::TableFlags flags) {
    PrintRouting* routing = Get::tryFind<PrintRouting>();
    if (!routing) co_return false;
    // Tables and fees are moved, not copied, so this coroutine has no use of them after the call.
    co_return co_await routing->printTableOrder(std::move(tableOrder), orderId, std::move(fees),
                                                flags);
}

QCoro::Task<bool> PrintDispatcher::reprintTableOrder(TableOrderData tableOrder, qint64 orderId,
                                                     bool defaultPrinterOnly, QList<TableFee> fees,
                                                     bool skipDefaultPrinter) {
    PrintRouting* routing = Get::tryFind<PrintRouting>();
    if (!routing) co_return false;
    co_await routing->reprintTableOrder(std::move(tableOrder), orderId, defaultPrinterOnly,
                                        std::move(fees), skipDefaultPrinter);
    // Tells only that a routing existed and its reprint ended without an exception, not that paper
    // came out.
    co_return true;
}

QCoro::Task<> PrintDispatcher::printCancelledTableItem(TableOrderData tableOrder, qint64 orderId,
                                                       TableOrderItem item) {
    PrintRouting* routing = Get::tryFind<PrintRouting>();
    // With no result to return, a missing routing ends the call silently.
    if (!routing) co_return;
    co_await routing->printCancelledTableItem(std::move(tableOrder), orderId, std::move(item));
}

QCoro::Task<bool> PrintDispatcher::printCaixaMovimento(QString dateText, QString description,
                                                       std::optional<QString> paymentMethod,
                                                       QString kindLabel, double amount,
                                                       bool respectAutoPrintSettings) {
    PrintRouting* routing = Get::tryFind<PrintRouting>();
    if (!routing) co_return false;
    // The arguments are passed by position and three of them are text, so a swapped pair would
    // compile and print under the wrong heading.
    co_return co_await routing->printCaixaMovimento(std::move(dateText), std::move(description),
                                                    std::move(paymentMethod),
                                                    std::move(kindLabel), amount,
                                                    respectAutoPrintSettings);
}

QCoro::Task<bool> PrintDispatcher::printCaixaAbertura(CaixaSessionModel session) {
    PrintRouting* routing = Get::tryFind<PrintRouting>();
    if (!routing) co_return false;
    co_return co_await routing->printCaixaAbertura(std::move(session));
}

QCoro::Task<bool> PrintDispatcher::printCaixaFechamento(qint64 sessionId) {
    PrintRouting* routing = Get::tryFind<PrintRouting>();
    if (!routing) co_return false;
    // Only the id travels on; the session itself is not loaded here.
    co_return co_await routing->printCaixaFechamento(sessionId);
}
