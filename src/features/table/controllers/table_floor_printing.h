#pragma once

#include <QList>

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "features/table/domain/models/table_fee_model.h"
#include "features/table/domain/models/table_order_data.h"
#include "features/table/domain/models/table_order_item.h"

// The floor's own prints besides the reprints of TablePrinting: the bill that a payment request
// prints by itself, the cancellation of a deleted order, and the fiscal guard every table print
// passes first. The print routing answers it (it reads the table's records, so the table feature
// cannot call it directly); without one nothing is printed.
class TableFloorPrinting {
public:
    virtual ~TableFloorPrinting() = default;

    // False, with the guard's own message shown, while fiscal emission is on and a line's product
    // lacks its NCM.
    virtual bool canPrintTableOrderItems(
        const QList<std::shared_ptr<TableOrderItem>>& lines) const = 0;
    // The automatic switch of the table bill is on, and the default printer (when there is one)
    // does not refuse to print the bill by itself.
    virtual bool printsBillOnPaymentRequest() const = 0;
    // The bill with the fees on the default printer only; no kitchen tickets.
    virtual QCoro::Task<bool> printTableBill(TableOrderData tableOrder, qint64 orderId,
                                             QList<TableFee> fees) = 0;
    // The whole order marked cancelled, where table cancellations are printed.
    virtual QCoro::Task<bool> printCancelledTableOrder(TableOrderData tableOrder,
                                                       qint64 orderId) = 0;
};

// Where a reprint of a table goes: the bill on the default printer, the kitchen tickets on the
// print points, or both.
enum class ReprintTarget { conferencia, comanda, both };

// The question the summary's reprint asks first. The printer settings answer it with their
// destination sheet; without one the reprint does not start.
class TableReprintPrompt {
public:
    virtual ~TableReprintPrompt() = default;
    // None when the question was dismissed.
    virtual QCoro::Task<std::optional<ReprintTarget>> askReprintTarget() = 0;
};
