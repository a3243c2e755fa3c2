#pragma once

#include <QString>

#include <optional>

#include "features/crediario/domain/models/crediario_model.h"

// Who a delivery order is for, how it is paid and where it goes: made once, when the operator
// leaves the customer step, and read by the confirmation and the placing.
struct OrderCustomerData final {
    QString customerName;
    // As shown: "+55 " and the mask, or plain digits when it came from a credit account.
    QString customerPhone;
    QString address;
    // "dinheiro", "pix", "credito", "debito" or "crediario".
    QString paymentMethod;
    QString orderNote;
    // "delivery" or "take_away".
    QString orderType;
    std::optional<qint64> linkedCustomerId;
    std::optional<CrediarioCliente> linkedCustomer;
    // The platform's customer account.
    std::optional<qint64> posCustomerUserId;
    // Only for take-away: true to eat at the restaurant.
    std::optional<bool> eatIn;
};
