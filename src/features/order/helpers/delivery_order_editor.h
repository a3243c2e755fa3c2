#pragma once

#include "features/order/domain/models/order_model.h"

// The editor of a placed delivery or take-away order, as the order details and the board's
// detail panel reach it. The delivery entry registers it; while nobody does, their edit buttons
// stay disabled.
class DeliveryOrderEditor {
public:
    virtual ~DeliveryOrderEditor() = default;

    // Opens the editor on the order, whose lines the order controller holds; the caller does not
    // wait for it to close.
    virtual void openEditDeliveryOrder(const OrderModel& order) = 0;

protected:
    DeliveryOrderEditor() = default;
    DeliveryOrderEditor(const DeliveryOrderEditor&) = default;
    DeliveryOrderEditor& operator=(const DeliveryOrderEditor&) = default;
};
