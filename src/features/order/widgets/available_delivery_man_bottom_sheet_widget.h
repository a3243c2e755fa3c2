#pragma once

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/order/screens/order_screen_dependencies.h"

// The sheet that assigns one of the restaurant's free delivery men to an order.
namespace AvailableDeliveryManBottomSheet {

// Opens the sheet over the window (at least 200 high, at most 70 % of the window) and answers
// when it has closed.
QCoro::Task<> show(OrderScreenDependencies dependencies, qint64 orderId,
                   std::optional<qint64> currentDeliveryManId);

}  // namespace AvailableDeliveryManBottomSheet
