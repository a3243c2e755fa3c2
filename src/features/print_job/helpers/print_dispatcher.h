#pragma once

#include <QList>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/print_job/controllers/print_routing.h"

// The one entry through which the rest of the program prints: each operation finds the routing
// in the container and forwards to the routine of the same name. Without a routing registered
// nothing prints and the answers say so.
class PrintDispatcher final {
public:
    PrintDispatcher() = delete;

    static QCoro::Task<bool> printOrder(OrderModel order, QList<OrderDetailsModel> items,
                                        PrintRouting::OrderFlags flags = {});
    static QCoro::Task<bool> printTableOrder(TableOrderData tableOrder, qint64 orderId,
                                             QList<TableFee> fees = {},
                                             PrintRouting::TableFlags flags = {});
    // Always true once the reprint has finished.
    static QCoro::Task<bool> reprintTableOrder(TableOrderData tableOrder, qint64 orderId,
                                               bool defaultPrinterOnly, QList<TableFee> fees,
                                               bool skipDefaultPrinter);
    static QCoro::Task<> printCancelledTableItem(TableOrderData tableOrder, qint64 orderId,
                                                 TableOrderItem item);
    static QCoro::Task<bool> printCaixaAbertura(CaixaSessionModel session);
    static QCoro::Task<bool> printCaixaFechamento(qint64 sessionId);
    static QCoro::Task<bool> printCaixaMovimento(QString dateText, QString description,
                                                 std::optional<QString> paymentMethod,
                                                 QString kindLabel, double amount,
                                                 bool respectAutoPrintSettings = false);
};
