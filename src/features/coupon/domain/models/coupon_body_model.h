#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "common/models/translation.h"
#include "util/json_fwd.h"

// One discount coupon of the restaurant as the back end keeps it. A key that is missing or null
// reads as absent. The money and percentage figures are whole numbers here.
struct CouponBodyModel final {
    std::optional<qint64> id;
    std::optional<QString> title;
    std::optional<QString> code;
    // "yyyy-MM-dd"
    std::optional<QString> startDate;
    std::optional<QString> expireDate;
    std::optional<qint64> minPurchase;
    std::optional<qint64> maxDiscount;
    std::optional<qint64> discount;
    // "percent" or "amount"
    std::optional<QString> discountType;
    // "default" or "free_delivery"
    std::optional<QString> couponType;
    std::optional<qint64> limit;
    // 1 is active; any other value inactive.
    std::optional<qint64> status;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<QString> data;
    std::optional<qint64> totalUses;
    std::optional<QString> createdBy;
    std::optional<QStringList> customerId;
    std::optional<QString> slug;
    std::optional<qint64> restaurantId;
    std::optional<QList<Translation>> translations;

    bool isActive() const { return status == 1; }
    bool isFreeDelivery() const { return couponType == QStringLiteral("free_delivery"); }
    bool isPercent() const { return discountType == QStringLiteral("percent"); }

    // Throws JsonReadError for a field of the wrong type.
    static CouponBodyModel fromJson(const Json& json);
    // The keys in the order they are read, null where absent; the translations left out when
    // absent.
    Json toJson() const;

    bool operator==(const CouponBodyModel&) const = default;
};
