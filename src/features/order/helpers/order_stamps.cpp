/*
 * Gives each order a number that stays while an order with the same id compares equal, and changes
 * otherwise.
 */
#include "features/order/helpers/order_stamps.h"

#include <QHash>

const QList<quint64>& OrderStamps::of(const QList<OrderModel>& orders) {
    // Shared list data means nothing changed, since a write would have detached it.
    if (orders.isSharedWith(_orders) && _stamps.size() == orders.size()) return _stamps;
    // Most polls bring the orders in the places they had; the others are found by their id.
    QHash<qint64, qsizetype> placeBefore;
    const auto before = [this, &placeBefore](const OrderModel& order, qsizetype at) -> qsizetype {
        if (!order.id) return -1;
        if (at < _orders.size() && _orders[at].id == order.id) return at;
        // The index is built only once an order has moved.
        if (placeBefore.isEmpty())
            for (qsizetype i = 0; i < _orders.size(); ++i)
                if (_orders[i].id) placeBefore.insert(*_orders[i].id, i);
        return placeBefore.value(*order.id, -1);
    };
    QList<quint64> stamps;
    stamps.reserve(orders.size());
    for (qsizetype i = 0; i < orders.size(); ++i) {
        const qsizetype at = before(orders[i], i);
        // New and changed orders take a fresh number, so none is reused.
        stamps.append(at >= 0 && _orders[at] == orders[i] ? _stamps[at] : ++_last);
    }
    _orders = orders;
    _stamps = std::move(stamps);
    return _stamps;
}
