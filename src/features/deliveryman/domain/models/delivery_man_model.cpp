/*
 * Reads a courier record from JSON and writes it back under the same keys, so that it can be
 * handed on as JSON and read again. A new field needs its line in both fromJson and toJson, or it
 * is lost on that trip.
 */
#include "features/deliveryman/domain/models/delivery_man_model.h"

#include "util/json.h"
#include "util/json_reader.h"

DeliveryManModel DeliveryManModel::fromJson(const Json& json) {
    json::requireObject(json, "delivery_man");
    const JsonReader r(json);
    DeliveryManModel d;
    d.id = r.integer("id");
    d.fName = r.text("f_name");
    d.lName = r.text("l_name");
    d.phone = r.text("phone");
    d.email = r.text("email");
    d.identityNumber = r.text("identity_number");
    d.identityType = r.text("identity_type");
    d.identityImage = r.textList("identity_image");
    d.image = r.text("image");
    // status becomes a bool, while active stays a whole number that isOnline compares with 1.
    d.status = r.optionalFlag("status");
    d.active = r.integer("active");
    d.earning = r.integer("earning");
    d.type = r.text("type");
    d.ordersCount = r.integer("orders_count");
    d.avgRating = r.number("avg_rating");
    d.ratingCount = r.integer("rating_count");
    // Cash is read as a double, unlike earning, which is a whole number.
    d.cashInHands = r.number("cash_in_hands");
    return d;
}

Json DeliveryManModel::toJson() const {
    Json out = Json::object();
    out["id"] = json::orNull(id);
    out["f_name"] = json::orNull(fName);
    out["l_name"] = json::orNull(lName);
    out["phone"] = json::orNull(phone);
    out["email"] = json::orNull(email);
    out["identity_number"] = json::orNull(identityNumber);
    out["identity_type"] = json::orNull(identityType);
    out["identity_image"] = json::orNull(identityImage);
    out["image"] = json::orNull(image);
    out["status"] = json::orNull(status);
    out["active"] = json::orNull(active);
    out["earning"] = json::orNull(earning);
    out["type"] = json::orNull(type);
    out["orders_count"] = json::orNull(ordersCount);
    out["avg_rating"] = json::orNull(avgRating);
    out["rating_count"] = json::orNull(ratingCount);
    out["cash_in_hands"] = json::orNull(cashInHands);
    return out;
}

// An absent name counts as empty but the blank stays: "Ana" without a last name gives "Ana ", and
// no names at all give " ".
QString DeliveryManModel::fullName() const {
    return fName.value_or(QString()) + QLatin1Char(' ') + lName.value_or(QString());
}
