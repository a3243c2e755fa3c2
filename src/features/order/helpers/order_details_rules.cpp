#include "features/order/helpers/order_details_rules.h"

#include "common/models/config_model.h"

namespace {

bool isOneOf(const std::optional<QString>& value, std::initializer_list<QLatin1String> options) {
    if (!value) return false;
    for (const QLatin1String& option : options)
        if (*value == option) return true;
    return false;
}

const Payments* secondPayment(const OrderModel& order) {
    if (!order.payments || order.payments->size() < 2) return nullptr;
    return &order.payments->at(1);
}

}  // namespace

OrderDetailsConditions OrderDetailsRules::conditions(const std::optional<OrderModel>& order,
                                                     const ConfigModel* config,
                                                     const OrderDetailsInputs& inputs) {
    OrderDetailsConditions c;
    if (!order) return c;
    const std::optional<QString>& status = order->orderStatus;
    const std::optional<QString>& type = order->orderType;
    const bool takeAway = type == QLatin1String("take_away");

    c.selfDelivery = inputs.selfDelivery;
    c.restaurantConfirms =
        !(config && config->orderConfirmationModel == QLatin1String("deliveryman"));
    c.stepAvailable = (status == QLatin1String("pending") &&
                       (takeAway || c.restaurantConfirms || c.selfDelivery)) ||
                      isOneOf(status, {QLatin1String("confirmed"), QLatin1String("processing")}) ||
                      (status == QLatin1String("accepted") && order->confirmed.has_value()) ||
                      (status == QLatin1String("handover") && (c.selfDelivery || takeAway));
    c.photoStep = inputs.deliveryPhotoPanelOpen && config && config->dmPictureUploadStatus;
    c.courierAssignable =
        !takeAway && isOneOf(status, {QLatin1String("pending"), QLatin1String("confirmed"),
                                      QLatin1String("processing"), QLatin1String("accepted")});
    c.showCourier = order->deliveryMan.has_value() || (c.selfDelivery && c.courierAssignable);
    c.showProof =
        status == QLatin1String("delivered") && order->orderProof && !order->orderProof->isEmpty();
    c.isSubscription = order->subscriptionId.has_value() && inputs.hasSubscriptionModel;
    c.editable = isOneOf(type, {QLatin1String("delivery"), QLatin1String("take_away")}) &&
                 isOneOf(status, {QLatin1String("pending"), QLatin1String("accepted"),
                                  QLatin1String("confirmed"), QLatin1String("processing")});
    c.cancellable = !isOneOf(
        status, {QLatin1String("delivered"), QLatin1String("finalized"), QLatin1String("canceled"),
                 QLatin1String("refunded"), QLatin1String("failed")});
    return c;
}

bool OrderDetailsRules::isCashOnDelivery(const OrderModel& order) {
    if (order.paymentMethod == QLatin1String("cash_on_delivery")) return true;
    if (order.paymentMethod != QLatin1String("partial_payment")) return false;
    const Payments* second = secondPayment(order);
    return second && second->paymentMethod == QLatin1String("cash_on_delivery");
}

double OrderDetailsRules::amountToCollect(const OrderModel& order) {
    if (order.paymentMethod == QLatin1String("partial_payment")) {
        const Payments* second = secondPayment(order);
        return second ? second->amount.value_or(0) : 0;
    }
    return order.orderAmount.value_or(0);
}
