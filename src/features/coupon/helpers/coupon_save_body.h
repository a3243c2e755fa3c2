#pragma once

#include <QString>

#include <optional>

#include "util/json_fwd.h"

// What the coupon form hands over to save a coupon, every value a text as typed.
struct CouponSaveFields final {
    QString code;
    // "default" or "free_delivery"
    QString couponType;
    QString discount;
    // "percent" or "amount"
    QString discountType;
    QString expireDate;
    QString limit;
    QString maxDiscount;
    QString minPurchase;
    QString startDate;
    // A JSON list of the titles per language, as one text.
    QString translations;
};

// The body of a save: texts in the back end's order, "coupon_id" first for an update, an empty
// discount sent as "0".
Json couponSaveBody(const CouponSaveFields& fields, const std::optional<QString>& couponId);
