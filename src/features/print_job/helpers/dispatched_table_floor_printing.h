#pragma once

#include "features/table/controllers/table_floor_printing.h"

// The tables floor's bill and cancellation prints through the print dispatcher, behind the same
// fiscal guard and automatic switches as every other table print.
class DispatchedTableFloorPrinting final : public TableFloorPrinting {
public:
    bool canPrintTableOrderItems(
        const QList<std::shared_ptr<TableOrderItem>>& lines) const override;
    bool printsBillOnPaymentRequest() const override;
    QCoro::Task<bool> printTableBill(TableOrderData tableOrder, qint64 orderId,
                                     QList<TableFee> fees) override;
    QCoro::Task<bool> printCancelledTableOrder(TableOrderData tableOrder, qint64 orderId) override;
};
