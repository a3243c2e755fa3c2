#pragma once

#include "interface/table_printing.h"

class SaleFinishingFlow;

// The table's prints through the print dispatcher, behind the same fiscal guard and automatic
// switches as every other table print; the closing goes through the sale-finishing flow, whose
// dialog it shows.
class DispatchedTablePrinting final : public TablePrinting {
public:
    explicit DispatchedTablePrinting(SaleFinishingFlow& saleFinishing);

    bool canPrintTableOrderItems(
        const QList<std::shared_ptr<TableOrderItem>>& lines) const override;
    bool printsBillOnPaymentRequest() const override;
    bool printsKitchenTicketsOnPlacement() const override;
    QCoro::Task<bool> printTableBill(TableOrderData tableOrder, qint64 orderId,
                                     QList<TableFee> fees) override;
    QCoro::Task<bool> printKitchenTickets(TableOrderData tableOrder, qint64 orderId) override;
    QCoro::Task<bool> printPlacedOrder(TableOrderData tableOrder, qint64 orderId) override;
    QCoro::Task<> reprintTableOrder(TableOrderData tableOrder, qint64 orderId,
                                    bool defaultPrinterOnly, QList<TableFee> fees,
                                    bool skipDefaultPrinter) override;
    QCoro::Task<> printCancelledTableItem(TableOrderData tableOrder, qint64 orderId,
                                          TableOrderItem item) override;
    QCoro::Task<bool> printCancelledTableOrder(TableOrderData tableOrder, qint64 orderId) override;
    QCoro::Task<> finalizeTableSaleWithFeedback(TableOrderData tableOrder, qint64 orderId,
                                                QList<TableFee> fees) override;

private:
    SaleFinishingFlow& _saleFinishing;
};
