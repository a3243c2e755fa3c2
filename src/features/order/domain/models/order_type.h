#pragma once

#include <QString>
#include <QStringView>

#include "features/order/domain/models/backend_value.h"

// How an order reaches its customer, as the back end names it.
enum class OrderType {
    delivery,
    takeAway,
    // A counter or table sale of the point of sale.
    pos,
    dineIn,
};

// The back end's text: "delivery", "take_away", "pos", "dine_in".
QString backendText(OrderType type);
// False for a text that names no type.
bool readBackendText(QStringView text, OrderType& type);
// What the board calls it ("Entrega", "Retirada", "Balcão"); empty for a type it shows by its
// back-end text.
QString shownText(OrderType type);

using OrderTypeValue = BackendValue<OrderType>;
