/*
 * Maps a customer's review between JSON and its struct, handing the nested customer record to
 * Customer in both directions. Apart from that record, an absent field is written as null, so a
 * review without a reply still carries the "reply" key.
 */
#include "features/restaurant/domain/models/review_model.h"

#include "util/json.h"
#include "util/json_reader.h"

ReviewModel ReviewModel::fromJson(const Json& json) {
    json::requireObject(json, "review");
    const JsonReader r(json);
    ReviewModel m;
    m.id = r.integer("id");
    m.comment = r.text("comment");
    m.rating = r.integer("rating");
    m.foodName = r.text("food_name");
    m.foodImage = r.text("food_image");
    m.customerName = r.text("customer_name");
    m.createdAt = r.text("created_at");
    m.updatedAt = r.text("updated_at");
    // The nested record is separate from customer_name and customer_phone, which are read from the
    // review itself; neither is filled from the other here.
    m.customer = r.record<Customer>("customer");
    m.orderId = r.integer("order_id");
    m.reply = r.text("reply");
    m.customerPhone = r.text("customer_phone");
    return m;
}

Json ReviewModel::toJson() const {
    using json::orNull;
    Json out = Json::object();
    out["id"] = orNull(id);
    out["comment"] = orNull(comment);
    out["rating"] = orNull(rating);
    out["food_name"] = orNull(foodName);
    out["food_image"] = orNull(foodImage);
    out["customer_name"] = orNull(customerName);
    out["created_at"] = orNull(createdAt);
    out["updated_at"] = orNull(updatedAt);
    if (customer) out["customer"] = customer->toJson();
    out["order_id"] = orNull(orderId);
    out["reply"] = orNull(reply);
    out["customer_phone"] = orNull(customerPhone);
    return out;
}
