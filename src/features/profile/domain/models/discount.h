#pragma once

#include <QString>

#include <optional>

#include "util/json_fwd.h"

// The restaurant's own discount, which order taking applies within its dates and daily window.
struct Discount final {
    std::optional<qint64> id;
    std::optional<QString> startDate;
    std::optional<QString> endDate;
    std::optional<QString> startTime;
    std::optional<QString> endTime;
    // 0 means no minimum.
    std::optional<double> minPurchase;
    // 0 means no cap.
    std::optional<double> maxDiscount;
    std::optional<double> discount;
    // "percent" or "amount".
    std::optional<QString> discountType;
    std::optional<qint64> restaurantId;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;

    // Throws JsonReadError for a field of the wrong type.
    static Discount fromJson(const Json& json);
    Json toJson() const;

    bool operator==(const Discount&) const = default;
};
