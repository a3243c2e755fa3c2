#pragma once

#include <optional>

#include <qcoro/qcorotask.h>

struct RestaurantTableModel;

// What the tables floor needs of order taking, which stands above the table feature (it places
// its orders on the floor): the table order screen for a table, and what an order's guests paid
// in parts so far. Order taking registers it; without it the floor opens no order screen and
// shows no paid amounts.
class TableOrderTaking {
public:
    virtual ~TableOrderTaking() = default;

    virtual void openTableOrder(const RestaurantTableModel& table) = 0;
    // The `total_paid` of the order's partial payments; none when the back end did not answer
    // with them.
    virtual QCoro::Task<std::optional<double>> partialPaidTotal(qint64 orderId) = 0;
};
