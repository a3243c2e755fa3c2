/*
 * Stands in for table printing without a printer. Print calls append a line to one shared list, so
 * their order across kinds can be checked, while a sale's closing goes to a list of its own. The
 * answers to the guard and the two switches come from public fields that a case may change at any
 * time, and prints that report a result report success.
 */
#pragma once

#include <QList>
#include <QStringList>

#include "features/table/domain/models/table_fee_model.h"
#include "features/table/domain/models/table_order_data.h"
#include "features/table/domain/models/table_order_item.h"
#include "interface/table_printing.h"

// The table's prints as the print routing would be asked for them: each print as one line of
// text, each closing with what its dialog would total; the guard and the automatic switches of
// the bill and the kitchen tickets answer as a case sets them.
class RecordingTablePrinting final : public TablePrinting {
public:
    struct Closing {
        double total = 0;
        qint64 orderId = 0;
        QList<TableFee> fees;
    };

    // The items are ignored: the answer is the same for an empty list as for a full one.
    bool canPrintTableOrderItems(const QList<std::shared_ptr<TableOrderItem>>&) const override {
        return guardAllows;
    }
    bool printsBillOnPaymentRequest() const override { return billByItself; }
    bool printsKitchenTicketsOnPlacement() const override { return ticketsByThemselves; }
    QCoro::Task<bool> printTableBill(TableOrderData, qint64 orderId,
                                     QList<TableFee> fees) override {
        // Order 7 with two fees gives "bill 7 fees=2". Nothing is awaited, and a QCoro task starts
        // at once, so the line is there when the call returns.
        printed.append(QStringLiteral("bill %1 fees=%2").arg(orderId).arg(fees.size()));
        co_return true;
    }
    QCoro::Task<bool> printKitchenTickets(TableOrderData order, qint64 orderId) override {
        // Counts the entries of the order's item list, whatever each holds.
        printed.append(QStringLiteral("tickets %1 lines=%2").arg(orderId).arg(order.items.size()));
        co_return true;
    }
    QCoro::Task<bool> printPlacedOrder(TableOrderData order, qint64 orderId) override {
        printed.append(QStringLiteral("placed %1 lines=%2").arg(orderId).arg(order.items.size()));
        co_return true;
    }
    QCoro::Task<> reprintTableOrder(TableOrderData, qint64 orderId, bool defaultPrinterOnly,
                                    QList<TableFee> fees, bool skipDefaultPrinter) override {
        // The flags are written as 1 or 0: "reprint 7 onlyPrinter=1 skipPrinter=0 fees=2".
        printed.append(QStringLiteral("reprint %1 onlyPrinter=%2 skipPrinter=%3 fees=%4")
                           .arg(orderId)
                           .arg(defaultPrinterOnly)
                           .arg(skipDefaultPrinter)
                           .arg(fees.size()));
        co_return;
    }
    QCoro::Task<> printCancelledTableItem(TableOrderData, qint64 orderId,
                                          TableOrderItem item) override {
        // The name is filled in last, so a percent sign in it is not taken for a place marker.
        printed.append(QStringLiteral("item %1 %2").arg(orderId).arg(item.productName));
        co_return;
    }
    QCoro::Task<bool> printCancelledTableOrder(TableOrderData, qint64 orderId) override {
        printed.append(QStringLiteral("cancelled %1").arg(orderId));
        co_return true;
    }
    QCoro::Task<> finalizeTableSaleWithFeedback(TableOrderData order, qint64 orderId,
                                                QList<TableFee> fees) override {
        // Adds nothing to printed; a test looks for it in closings.
        closings.append({order.total, orderId, std::move(fees)});
        co_return;
    }

    bool guardAllows = true;
    bool billByItself = true;
    bool ticketsByThemselves = true;
    QStringList printed;
    QList<Closing> closings;
};
