#pragma once

#include <QString>

#include <optional>

#include "features/order/domain/models/order_model.h"
#include "features/order/helpers/order_details_rules.h"

// What the bottom of the order details screen offers for the order as it stands.
enum class OrderActionKind {
    none,
    // A delivery order at "delivered": the checkout that takes the payment.
    finalizeOrder,
    // A delivery order at "finalized".
    revertToDelivered,
    // The proof photos are being taken: the code and money sheets follow.
    completeDelivery,
    foodOnTheWay,
    cancelAndConfirm,
    slide,
};

struct OrderActionArea final {
    OrderActionKind kind = OrderActionKind::none;
    // The slide control's label; empty for every other kind.
    QString slideLabel;

    bool operator==(const OrderActionArea&) const = default;
};

// What sliding the knob starts.
enum class OrderSlideStep {
    none,
    // "pending": the confirmation question, then "confirmed".
    confirmOrder,
    // "processing": straight to "handover".
    markReady,
    // "confirmed", or "accepted" with a confirmed time: the processing time, then "processing".
    askProcessingTime,
    // A take-away order at "handover": the delivery checkout.
    deliveryCheckout,
    // Another order at "handover" with the restaurant's own delivery.
    deliveryStep,
};

// How the delivery step goes on.
enum class OrderDeliveryStep {
    // No code to check and no money to collect: "delivered" at once.
    sendDelivered,
    // Proof photos are required: the photo dialog, then the completion button.
    takePhotos,
    // The completion at once.
    complete,
};

// The first sheet of the completion.
enum class OrderCompletionSheet {
    // The customer's code first (the code is sent to the customer before the sheet opens).
    verifyCode,
    collectMoney,
};

class OrderDetailsActionRules final {
public:
    OrderDetailsActionRules() = delete;

    // `canceledByRestaurant`: the configuration lets the restaurant refuse a new order.
    static OrderActionArea actionArea(const std::optional<OrderModel>& order,
                                      const OrderDetailsConditions& conditions,
                                      bool canceledByRestaurant);
    // The label of the slide control for the order, or none when it shows none.
    static std::optional<QString> slideLabel(const OrderModel& order,
                                             const OrderDetailsConditions& conditions);
    static OrderSlideStep slideStep(const OrderModel& order,
                                    const OrderDetailsConditions& conditions);
    // Only the order's own payment method counts here, not the second part of a partial payment.
    static OrderDeliveryStep deliveryStep(const OrderModel& order, bool verification,
                                          bool photoUpload);
    static OrderCompletionSheet completionSheet(bool verification);
    // After a code sheet that succeeded: the money sheet follows for cash on delivery.
    static bool moneyAfterCode(const OrderModel& order);
};
