/*
 * Decides, from an order's status, type and payment method and from conditions worked out
 * beforehand, which action the screen offers and how it continues. actionArea picks the kind and
 * takes the slide's text from slideLabel, while slideStep names the action behind that same slide,
 * so the two must cover the same states. deliveryStep, completionSheet and moneyAfterCode then
 * choose how a delivery is closed. No state is kept between calls.
 */
#include "features/order/helpers/order_details_action_rules.h"

namespace {

bool actionStatusIs(const OrderModel& order, OrderStatus status) {
    return order.orderStatus == status;
}

bool actionTypeIs(const OrderModel& order, OrderType type) {
    return order.orderType == type;
}

// A new order the restaurant itself moves on.
bool pendingStep(const OrderModel& order, const OrderDetailsConditions& c) {
    // A pending delivery order with both flags false gives false, so it gets neither a slide nor
    // the cancel choice.
    return actionStatusIs(order, OrderStatus::pending) &&
           (actionTypeIs(order, OrderType::takeAway) || c.restaurantConfirms || c.selfDelivery);
}

// An accepted order counts as confirmed only once it carries a confirmed time; without one it gets
// no slide.
bool confirmedStep(const OrderModel& order) {
    return actionStatusIs(order, OrderStatus::confirmed) ||
           (actionStatusIs(order, OrderStatus::accepted) && order.confirmed.has_value());
}

}  // namespace

OrderActionArea OrderDetailsActionRules::actionArea(const std::optional<OrderModel>& order,
                                                    const OrderDetailsConditions& c,
                                                    bool canceledByRestaurant) {
    if (!order) return {};
    // Tested before the photo step: with the photo panel still open, a finalized delivery order
    // would otherwise get completeDelivery.
    if (actionTypeIs(*order, OrderType::delivery)) {
        if (actionStatusIs(*order, OrderStatus::delivered))
            return {OrderActionKind::finalizeOrder, {}};
        if (actionStatusIs(*order, OrderStatus::finalized))
            return {OrderActionKind::revertToDelivered, {}};
    }
    if (c.photoStep && !actionStatusIs(*order, OrderStatus::delivered))
        return {OrderActionKind::completeDelivery, {}};
    if (actionStatusIs(*order, OrderStatus::pickedUp)) return {OrderActionKind::foodOnTheWay, {}};
    if (c.stepAvailable) {
        // Has to come before the slide, because slideLabel also returns a label for a pending
        // order and would hide the cancel choice.
        if (pendingStep(*order, c) && canceledByRestaurant)
            return {OrderActionKind::cancelAndConfirm, {}};
        if (const std::optional<QString> label = slideLabel(*order, c))
            return {OrderActionKind::slide, *label};
    }
    return {};
}

std::optional<QString> OrderDetailsActionRules::slideLabel(const OrderModel& order,
                                                           const OrderDetailsConditions& c) {
    if (pendingStep(order, c)) return QStringLiteral("Deslize para Confirmado");
    if (confirmedStep(order)) return QStringLiteral("Deslize para Em preparo");
    if (actionStatusIs(order, OrderStatus::processing))
        return actionTypeIs(order, OrderType::delivery)
                   ? QStringLiteral("Deslize para Pronto p/ Entrega")
                   : QStringLiteral("Deslize para Pronto p/ Retirar");
    if (actionStatusIs(order, OrderStatus::handover)) {
        // Take-away is tested first, so such an order ends here even when selfDelivery is set;
        // slideStep keeps the same order.
        if (actionTypeIs(order, OrderType::takeAway))
            return QStringLiteral("Deslize para Finalizado");
        if (c.selfDelivery) return QStringLiteral("Deslize para Entregue");
    }
    return std::nullopt;
}

OrderSlideStep OrderDetailsActionRules::slideStep(const OrderModel& order,
                                                  const OrderDetailsConditions& c) {
    if (pendingStep(order, c)) return OrderSlideStep::confirmOrder;
    if (actionStatusIs(order, OrderStatus::processing)) return OrderSlideStep::markReady;
    if (confirmedStep(order)) return OrderSlideStep::askProcessingTime;
    if (actionStatusIs(order, OrderStatus::handover)) {
        if (actionTypeIs(order, OrderType::takeAway)) return OrderSlideStep::deliveryCheckout;
        if (c.selfDelivery) return OrderSlideStep::deliveryStep;
    }
    return OrderSlideStep::none;
}

OrderDeliveryStep OrderDetailsActionRules::deliveryStep(const OrderModel& order, bool verification,
                                                        bool photoUpload) {
    // Returns before photoUpload is looked at: without a code to check, an order not paid in cash
    // skips the photos even when they are switched on.
    if (!verification && order.paymentMethod != QLatin1String("cash_on_delivery"))
        return OrderDeliveryStep::sendDelivered;
    return photoUpload ? OrderDeliveryStep::takePhotos : OrderDeliveryStep::complete;
}

OrderCompletionSheet OrderDetailsActionRules::completionSheet(bool verification) {
    return verification ? OrderCompletionSheet::verifyCode : OrderCompletionSheet::collectMoney;
}

bool OrderDetailsActionRules::moneyAfterCode(const OrderModel& order) {
    // Wider than the test in deliveryStep: a partial payment whose second part is cash also
    // counts.
    return OrderDetailsRules::isCashOnDelivery(order);
}
