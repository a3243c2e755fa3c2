#pragma once

#include <qcoro/qcorotask.h>

// The running orders as the dashboard's refresh loop reaches them. The dashboard sits below the
// features whose screens its slots show, so it finds the order feature under this interface in the
// container instead of including it.
class RunningOrdersRefresh {
public:
    virtual ~RunningOrdersRefresh() = default;

    // Reloads the running orders; a failed load keeps what the board had.
    virtual QCoro::Task<> getCurrentOrders() = 0;
};
