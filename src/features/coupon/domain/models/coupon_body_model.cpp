/*
 * Converts a coupon between the back end's JSON and the model. Reading is tolerant where the back
 * end varies its notation, namely in whole numbers and customer ids, and leaves a missing field
 * absent. Writing uses the same key names, so a key added or renamed on one side must be changed
 * on the other too.
 */
#include "features/coupon/domain/models/coupon_body_model.h"

#include <cmath>

#include "util/json.h"
#include "util/json_reader.h"

namespace {

// A figure the back end stores as a whole number but may write as 10.0 or "10": read as the whole
// number it stands for, so one coupon written that way does not fail the whole list.
std::optional<qint64> couponWholeNumber(const JsonReader& r, std::string_view key) {
    // The integer reading comes first, so a plain whole number never passes through a double,
    // which holds whole numbers exactly only up to 2^53.
    if (std::optional<qint64> whole = r.integerOrText(key)) return whole;
    // The fraction is cut off, not rounded: 10.0 gives 10 and 10.9 gives 10 as well. NaN and
    // infinity are turned away before the cast, since converting them to an integer is undefined.
    if (std::optional<double> number = r.numberOrText(key); number && std::isfinite(*number))
        return static_cast<qint64>(std::trunc(*number));
    return std::nullopt;
}

// The customer ids come as texts or numbers; either reads as its text.
std::optional<QStringList> couponCustomerIds(const JsonReader& r) {
    const Json* value = r.value("customer_id");
    // Anything but an array reads as absent, without an error; an empty array gives a list that is
    // present but empty.
    if (!value || !value->is_array()) return std::nullopt;
    QStringList ids;
    ids.reserve(static_cast<qsizetype>(value->size()));
    for (const Json& id : *value) ids.append(json::scalarText(id));
    return ids;
}

}  // namespace

CouponBodyModel CouponBodyModel::fromJson(const Json& json) {
    // Checked before the reader is made, so an answer of another shape fails under the name
    // "coupon" and not at some single field.
    json::requireObject(json, "coupon");
    const JsonReader r(json);
    CouponBodyModel c;
    c.id = r.integerOrText("id");
    c.title = r.text("title");
    c.code = r.asText("code");
    c.startDate = r.text("start_date");
    c.expireDate = r.text("expire_date");
    // The amounts and counts go through couponWholeNumber, while the ids and the status use the
    // plain integer reading, without its fallback for fractions.
    c.minPurchase = couponWholeNumber(r, "min_purchase");
    c.maxDiscount = couponWholeNumber(r, "max_discount");
    c.discount = couponWholeNumber(r, "discount");
    c.discountType = r.text("discount_type");
    c.couponType = r.text("coupon_type");
    c.limit = couponWholeNumber(r, "limit");
    c.status = r.integerOrText("status");
    c.createdAt = r.text("created_at");
    c.updatedAt = r.text("updated_at");
    c.data = r.asText("data");
    c.totalUses = couponWholeNumber(r, "total_uses");
    c.createdBy = r.asText("created_by");
    c.customerId = couponCustomerIds(r);
    c.slug = r.text("slug");
    c.restaurantId = r.integerOrText("restaurant_id");
    c.translations = r.records<Translation>("translations");
    return c;
}

Json CouponBodyModel::toJson() const {
    using json::orNull;
    Json out = Json::object();
    out["id"] = orNull(id);
    out["title"] = orNull(title);
    out["code"] = orNull(code);
    out["start_date"] = orNull(startDate);
    out["expire_date"] = orNull(expireDate);
    out["min_purchase"] = orNull(minPurchase);
    out["max_discount"] = orNull(maxDiscount);
    out["discount"] = orNull(discount);
    out["discount_type"] = orNull(discountType);
    out["coupon_type"] = orNull(couponType);
    out["limit"] = orNull(limit);
    out["status"] = orNull(status);
    out["created_at"] = orNull(createdAt);
    out["updated_at"] = orNull(updatedAt);
    out["data"] = orNull(data);
    out["total_uses"] = orNull(totalUses);
    out["created_by"] = orNull(createdBy);
    out["customer_id"] = orNull(customerId);
    out["slug"] = orNull(slug);
    out["restaurant_id"] = orNull(restaurantId);
    // An absent value elsewhere is written as null; here the key is omitted. An empty but present
    // list is still written.
    if (translations) out["translations"] = json::list(*translations);
    return out;
}
