#pragma once

#include <QList>

#include "features/order/domain/models/order_model.h"

// A number for each order of a list that stays the same while the order does, and changes when
// anything in it changes: the board's cards compare these instead of each order with their own
// copy, so a repaint (a poll, the minute's tick, another controller's notification) works on the
// orders that changed only. A list is looked through once, when it came or changed, each order
// beside the one of the same id in the list looked through before.
class OrderStamps final {
public:
    // The stamps of `orders`, in its order. The list looked through last is kept, shared with the
    // caller's: any change to the caller's list makes it another list, so the very same list is
    // known unchanged without looking at its orders.
    const QList<quint64>& of(const QList<OrderModel>& orders);

private:
    QList<OrderModel> _orders;
    QList<quint64> _stamps;
    quint64 _last = 0;
};
