/*
 * Maps a subscription record to and from a JSON object, field by field. Reading and writing name
 * the same fourteen keys, so a new field needs a line in both functions or it is lost on a round
 * trip.
 */
#include "features/subscription/domain/models/subscription_model.h"

#include "util/json.h"
#include "util/json_reader.h"

SubscriptionModel SubscriptionModel::fromJson(const Json& json) {
    json::requireObject(json, "subscription");
    const JsonReader r(json);
    SubscriptionModel s;
    s.id = r.integer("id");
    s.status = r.text("status");
    // Dates stay as the text received; nothing here parses them or checks their form.
    s.startAt = r.text("start_at");
    s.endAt = r.text("end_at");
    s.note = r.text("note");
    s.type = r.text("type");
    s.quantity = r.integer("quantity");
    s.userId = r.integer("user_id");
    s.restaurantId = r.integer("restaurant_id");
    s.billingAmount = r.number("billing_amount");
    s.paidAmount = r.number("paid_amount");
    s.createdAt = r.text("created_at");
    s.updatedAt = r.text("updated_at");
    // Held as an optional, so an unset flag stays distinct from false.
    s.isPausedToday = r.boolean("is_paused_today");
    return s;
}

Json SubscriptionModel::toJson() const {
    using json::orNull;
    Json out = Json::object();
    // Each key is assigned without testing for a value, so even an empty record writes the full
    // set of keys.
    out["id"] = orNull(id);
    out["status"] = orNull(status);
    out["start_at"] = orNull(startAt);
    out["end_at"] = orNull(endAt);
    out["note"] = orNull(note);
    out["type"] = orNull(type);
    out["quantity"] = orNull(quantity);
    out["user_id"] = orNull(userId);
    out["restaurant_id"] = orNull(restaurantId);
    out["billing_amount"] = orNull(billingAmount);
    out["paid_amount"] = orNull(paidAmount);
    out["created_at"] = orNull(createdAt);
    out["updated_at"] = orNull(updatedAt);
    out["is_paused_today"] = orNull(isPausedToday);
    return out;
}
