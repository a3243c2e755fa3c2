#pragma once

#include <QList>

#include <memory>

#include <qcoro/qcorotask.h>

struct TableFee;
struct TableOrderData;
struct TableOrderItem;

// What the tables floor, the table payment sheet and order taking print of a table order record,
// and the fiscal guard every such print passes first. The print routing answers it (it reads the
// table's records, so the table feature cannot call it directly); the wiring registers its
// implementation, and without one nothing is printed.
class TablePrinting {
public:
    virtual ~TablePrinting() = default;

    // False, with the guard's own message shown, while fiscal emission is on and a line's product
    // lacks its NCM.
    virtual bool canPrintTableOrderItems(
        const QList<std::shared_ptr<TableOrderItem>>& lines) const = 0;
    // The automatic switch of the table bill is on, and the default printer (when there is one)
    // does not refuse to print the bill by itself.
    virtual bool printsBillOnPaymentRequest() const = 0;
    // The automatic switch of the table's kitchen tickets is on.
    virtual bool printsKitchenTicketsOnPlacement() const = 0;
    // The bill with the fees on the default printer only, as a payment request prints it by
    // itself; no kitchen tickets.
    virtual QCoro::Task<bool> printTableBill(TableOrderData tableOrder, qint64 orderId,
                                             QList<TableFee> fees) = 0;
    // The lines just placed on the print points alone, as their kitchen tickets.
    virtual QCoro::Task<bool> printKitchenTickets(TableOrderData tableOrder, qint64 orderId) = 0;
    // An order placed at the counter, on the default printer and the print points, without fees.
    virtual QCoro::Task<bool> printPlacedOrder(TableOrderData tableOrder, qint64 orderId) = 0;
    // The bill again: on the default printer only, or on it and the print points; with
    // skipDefaultPrinter on the points alone.
    virtual QCoro::Task<> reprintTableOrder(TableOrderData tableOrder, qint64 orderId,
                                            bool defaultPrinterOnly, QList<TableFee> fees,
                                            bool skipDefaultPrinter) = 0;
    // The cancellation ticket of one removed item.
    virtual QCoro::Task<> printCancelledTableItem(TableOrderData tableOrder, qint64 orderId,
                                                  TableOrderItem item) = 0;
    // The whole order of a deleted table order marked cancelled, where table cancellations are
    // printed.
    virtual QCoro::Task<bool> printCancelledTableOrder(TableOrderData tableOrder,
                                                       qint64 orderId) = 0;
    // A closed table: the sale-finishing dialog with the fees in its total, the wait for the
    // fiscal document and the closing receipt with the fees charged.
    virtual QCoro::Task<> finalizeTableSaleWithFeedback(TableOrderData tableOrder, qint64 orderId,
                                                        QList<TableFee> fees) = 0;
};
