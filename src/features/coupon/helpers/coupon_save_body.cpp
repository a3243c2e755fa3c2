/*
 * Turns the form's texts into the JSON object that a coupon save sends, with every value going out
 * as text, the numeric ones included.
 */
#include "features/coupon/helpers/coupon_save_body.h"

#include "util/json.h"
#include "util/json_reader.h"

Json couponSaveBody(const CouponSaveFields& fields, const std::optional<QString>& couponId) {
    using json::toStd;
    Json body = Json::object();
    if (couponId) body["coupon_id"] = toStd(*couponId);
    body["code"] = toStd(fields.code);
    body["translations"] = toStd(fields.translations);
    body["start_date"] = toStd(fields.startDate);
    body["expire_date"] = toStd(fields.expireDate);
    // Only an empty text becomes "0"; a typed "15" goes out unchanged, and an empty limit stays
    // empty.
    body["discount"] = toStd(fields.discount.isEmpty() ? QStringLiteral("0") : fields.discount);
    body["coupon_type"] = toStd(fields.couponType);
    body["discount_type"] = toStd(fields.discountType);
    body["limit"] = toStd(fields.limit);
    body["max_discount"] = toStd(fields.maxDiscount);
    body["min_purchase"] = toStd(fields.minPurchase);
    return body;
}
