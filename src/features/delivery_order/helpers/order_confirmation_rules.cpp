/*
 * Tracks where the delivery fee came from and builds the order request from it. A match, a pick or
 * typing each update the amount, the field's text and the origin together, so what is shown and
 * what is sent agree. The rules below then apply the fee only to delivery orders.
 */
#include "features/delivery_order/helpers/order_confirmation_rules.h"

#include "features/delivery_order/helpers/customer_step_rules.h"
#include "util/money_input_formatter.h"
#include "util/money_text.h"

void ConfirmationFee::matched(const DeliveryFeeModel* match) {
    lookupFinished = true;
    // Only the origin is cleared here; an amount typed before the lookup ended survives it.
    if (!match) {
        fromTable = false;
        neighborhood.reset();
        return;
    }
    fee = match->deliveryFee;
    fromTable = true;
    neighborhood = match->neighborhood;
    input = MoneyInputFormatter::format(fee);
}

void ConfirmationFee::picked(const DeliveryFeeModel& chosen) {
    fee = chosen.deliveryFee;
    fromTable = true;
    lookupFinished = true;
    neighborhood = chosen.neighborhood;
    // Written as the field would hold it typed afresh: no thousands point.
    input = commaDecimals(fee);
}

void ConfirmationFee::typed(const QString& text) {
    input = text;
    fee = MoneyInputFormatter::parse(text);
    fromTable = false;
    // A typed amount no longer belongs to a table entry, so the neighbourhood must not travel with
    // it.
    neighborhood.reset();
}

namespace OrderConfirmationRules {

QString paymentLabel(const QString& key) {
    if (key == QLatin1String("dinheiro")) return QStringLiteral("Dinheiro");
    if (key == QLatin1String("pix")) return QStringLiteral("PIX");
    if (key == QLatin1String("credito")) return QStringLiteral("Crédito");
    if (key == QLatin1String("debito")) return QStringLiteral("Débito");
    return key;
}

bool isDelivery(const OrderCustomerData& data) {
    return data.orderType == CustomerStepRules::delivery;
}

double total(const CartAmounts& amounts, const OrderCustomerData& data, double fee) {
    // A cart of 50.00 with a fee of 7.00 totals 57.00 for delivery and 50.00 for take-away, even
    // if a fee is still held.
    return amounts.total() + (isDelivery(data) ? fee : 0.0);
}

DeliveryOrderRequest request(const OrderCustomerData& data, const ConfirmationFee& fee) {
    DeliveryOrderRequest out;
    out.customer = data;
    // For other order types the request's fee and neighbourhood keep their defaults.
    if (isDelivery(data)) {
        out.deliveryFee = fee.fee;
        out.neighborhood = fee.neighborhood;
    }
    return out;
}

}  // namespace OrderConfirmationRules
