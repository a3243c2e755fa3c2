#pragma once

#include <QList>

#include <qcoro/qcorotask.h>

// A table of the floor as the other features read it: the order details name the grouped tables.
struct TableFloorEntry final {
    qint64 id = 0;
    qint64 number = 0;
    // The members' ids when the table leads a group.
    QList<qint64> groupedTableIds;
};

// The dine-in floor as the dashboard's refresh loop, the splash screen and the order details reach
// it. Those stand beside or above the table feature, so they find it under this interface in the
// container instead of including it.
class TableFloor {
public:
    virtual ~TableFloor() = default;

    // Refreshes the floor from the back end, or from this PC's store when the back end fails.
    virtual QCoro::Task<> loadTablesForCurrentRestaurant() = 0;
    // One poll of the waiters' payment requests; never fails.
    virtual QCoro::Task<> pollWaiterPaymentNotes() = 0;
    // Every table of the floor as it stands now, in floor order.
    virtual QList<TableFloorEntry> floorEntries() const = 0;
};
