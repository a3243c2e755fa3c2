#pragma once

#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/order/widgets/order_screen_deps.h"

// The cancellation of an order with a reason: the back end's reasons for the restaurant's own
// orders, iFood's for an order that came from iFood.
namespace CancellationDialogueWidget {

// Whether the signed-in user may cancel: the owner always, an employee with "order_delete", or
// one whose supervisor authorises "cancel_items".
QCoro::Task<bool> canOpen(OrderScreenDeps deps);

// Opens the dialog for the order and answers when it has closed.
QCoro::Task<> open(OrderScreenDeps deps, std::optional<qint64> orderId,
                   std::optional<QString> createdVia);

}  // namespace CancellationDialogueWidget
