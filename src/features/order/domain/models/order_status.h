#pragma once

#include <QString>
#include <QStringView>

#include "features/order/domain/models/backend_value.h"

// Where an order stands, as the back end names it.
enum class OrderStatus {
    pending,
    accepted,
    confirmed,
    processing,
    handover,
    pickedUp,
    delivered,
    finalized,
    canceled,
    failed,
    refundRequested,
    refundRequestCanceled,
    refunded,
};

// The back end's text: "pending", "picked_up", "refund_request_canceled", ...
QString backendText(OrderStatus status);
// False for a text that names no status.
bool readBackendText(QStringView text, OrderStatus& status);
// What the board calls it: "Aguardando", "Em preparo", ... A ready order ("handover") reads "Pronto
// p/ entrega" when it goes out to the customer, "Pronto p/ retirar" otherwise.
QString shownText(OrderStatus status, bool delivery = false);

using OrderStatusValue = BackendValue<OrderStatus>;
