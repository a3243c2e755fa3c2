#pragma once

#include <qcoro/qcorotask.h>

#include "features/order/domain/models/order_model.h"

// The payment sheet that closes a delivered delivery order or a handed-over take-away order, as
// the order board and the order details reach it. The payment feature registers it; while nobody
// does, those buttons open nothing.
class DeliveryCheckout {
public:
    virtual ~DeliveryCheckout() = default;

    // True only when the order was finalised in the sheet.
    virtual QCoro::Task<bool> showOrderPaymentSheetForDelivery(OrderModel order) = 0;
};
