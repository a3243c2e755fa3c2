#pragma once

#include <QString>

#include <optional>

#include "util/json_fwd.h"

// A customer's recurring order, carried by the order-details answer under "subscription".
struct SubscriptionModel final {
    std::optional<qint64> id;
    std::optional<QString> status;
    // "yyyy-MM-dd"
    std::optional<QString> startAt;
    std::optional<QString> endAt;
    std::optional<QString> note;
    // Shown through the translation table.
    std::optional<QString> type;
    std::optional<qint64> quantity;
    std::optional<qint64> userId;
    std::optional<qint64> restaurantId;
    std::optional<double> billingAmount;
    std::optional<double> paidAmount;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<bool> isPausedToday;

    // Throws JsonReadError for a value of another JSON type than its field allows.
    static SubscriptionModel fromJson(const Json& json);
    Json toJson() const;

    bool operator==(const SubscriptionModel&) const = default;
};
