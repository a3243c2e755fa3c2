/*
 * Converts a store's discount between JSON and a struct, field by field under the same keys in
 * both directions. Nothing is checked beyond the JSON types, so users of the record must handle
 * absent fields themselves.
 */
#include "features/profile/domain/models/discount.h"

#include "util/json.h"
#include "util/json_reader.h"

Discount Discount::fromJson(const Json& json) {
    json::requireObject(json, "discount");
    const JsonReader r(json);
    Discount d;
    d.id = r.integer("id");
    // Dates and times stay as the server's text; they are neither parsed nor compared here.
    d.startDate = r.text("start_date");
    d.endDate = r.text("end_date");
    d.startTime = r.text("start_time");
    d.endTime = r.text("end_time");
    // Amounts are read as floating-point numbers, unlike the integer ids.
    d.minPurchase = r.number("min_purchase");
    d.maxDiscount = r.number("max_discount");
    d.discount = r.number("discount");
    d.discountType = r.text("discount_type");
    d.restaurantId = r.integer("restaurant_id");
    d.createdAt = r.text("created_at");
    d.updatedAt = r.text("updated_at");
    return d;
}

Json Discount::toJson() const {
    using json::orNull;
    // All twelve keys are written, with null for an absent value.
    Json out = Json::object();
    out["id"] = orNull(id);
    out["start_date"] = orNull(startDate);
    out["end_date"] = orNull(endDate);
    out["start_time"] = orNull(startTime);
    out["end_time"] = orNull(endTime);
    out["min_purchase"] = orNull(minPurchase);
    out["max_discount"] = orNull(maxDiscount);
    out["discount"] = orNull(discount);
    out["discount_type"] = orNull(discountType);
    out["restaurant_id"] = orNull(restaurantId);
    out["created_at"] = orNull(createdAt);
    out["updated_at"] = orNull(updatedAt);
    return out;
}
