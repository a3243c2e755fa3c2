#pragma once

#include <optional>

#include "features/order/domain/models/order_model.h"

struct ConfigModel;

// What the order details screen decides from the selected order on every repaint. Everything is
// false while there is no order.
struct OrderDetailsConditions final {
    bool selfDelivery = false;
    bool restaurantConfirms = false;
    bool stepAvailable = false;
    bool photoStep = false;
    bool courierAssignable = false;
    bool showCourier = false;
    bool showProof = false;
    bool isSubscription = false;
    bool editable = false;
    bool cancellable = false;

    bool operator==(const OrderDetailsConditions&) const = default;
};

// What the conditions are worked out from, besides the order.
struct OrderDetailsInputs final {
    // The profile is loaded and its first restaurant delivers with its own staff.
    bool selfDelivery = false;
    // The controller holds the recurring schedule that came with the lines.
    bool hasSubscriptionModel = false;
    bool deliveryPhotoPanelOpen = false;
};

class OrderDetailsRules final {
public:
    OrderDetailsRules() = delete;

    // `config` may be null (no configuration fetched yet): its switches then read as off.
    static OrderDetailsConditions conditions(const std::optional<OrderModel>& order,
                                             const ConfigModel* config,
                                             const OrderDetailsInputs& inputs);

    // Money to collect on delivery: paid "cash_on_delivery", or a partial payment whose second
    // part is.
    static bool isCashOnDelivery(const OrderModel& order);
    // The second part of a partial payment, else the order's amount; 0 when that is missing.
    static double amountToCollect(const OrderModel& order);
};
