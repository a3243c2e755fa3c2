#pragma once

#include <QList>

#include <qcoro/qcorotask.h>

#include "features/table/domain/models/table_fee_model.h"
#include "features/table/domain/models/table_order_data.h"
#include "features/table/domain/models/table_order_item.h"

// What the tables floor and the table payment sheet print. The print routing answers it (it
// reads the table's records, so the table feature cannot call it directly); the wiring registers
// its implementation, and without one nothing is printed.
class TablePrinting {
public:
    virtual ~TablePrinting() = default;

    // The bill again: on the default printer only, or on it and the print points; with
    // skipDefaultPrinter on the points alone.
    virtual QCoro::Task<> reprintTableOrder(TableOrderData tableOrder, qint64 orderId,
                                            bool defaultPrinterOnly, QList<TableFee> fees,
                                            bool skipDefaultPrinter) = 0;
    // The cancellation ticket of one removed item.
    virtual QCoro::Task<> printCancelledTableItem(TableOrderData tableOrder, qint64 orderId,
                                                  TableOrderItem item) = 0;
    // A closed table: the sale-finishing dialog with the fees in its total, the wait for the
    // fiscal document and the closing receipt with the fees charged.
    virtual QCoro::Task<> finalizeTableSaleWithFeedback(TableOrderData tableOrder,
                                                        qint64 orderId,
                                                        QList<TableFee> fees) = 0;
};
