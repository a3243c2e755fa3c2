#pragma once

#include <QString>

#include <functional>

#include <qcoro/qcorotask.h>

#include "features/table/domain/models/restaurant_table_model.h"

// What the floor's screen lends the payment sheet: its toast, for the payment received and the
// payment that failed.
struct TablePaymentSheetHost final {
    std::function<void(const QString& message, bool success)> showToast;
};

// The payment sheet of a table's open order. The sheet books through order taking, which stands
// above the tables floor, so the floor finds it here in the container instead of including it;
// the order-taking routes register it, and without one the floor offers no payment.
class TablePaymentSheetOpener {
public:
    virtual ~TablePaymentSheetOpener() = default;
    // Opens the sheet for the order on the table; completes when the sheet has closed. After a
    // closing it frees the table, closes the view it was opened from (the summary) and prints.
    virtual QCoro::Task<> showTablePaymentSheet(qint64 orderId, RestaurantTableModel table,
                                                TablePaymentSheetHost host) = 0;
};
