/*
 * Converts delivery zones, their outlines and the zone check's entries between JSON and structs.
 * ZoneModel hands its nested outline to Coordinates, which flattens the first ring into positions.
 * Most fields are optional, so a missing value stays distinct from zero and is written back as
 * null.
 */
#include "features/location/domain/models/zone_model.h"

#include "util/json.h"
#include "util/json_reader.h"

namespace {

// Outline members come as numbers or numeric texts; both are read through their text form.
double memberOf(const Json& value) {
    return json::scalarText(value).toDouble();
}

}  // namespace

Coordinates Coordinates::fromJson(const Json& json) {
    const JsonReader r(json);
    Coordinates out;
    out.type = r.text("type");
    const Json* rings = r.value("coordinates");
    // The points sit one level down: in [[[1,2],[3,4]]] the first ring is [[1,2],[3,4]]. The
    // checks for an array and for emptiness must come before the access to element 0.
    if (!rings || !rings->is_array() || rings->empty() || !(*rings)[0].is_array()) return out;
    for (const Json& point : (*rings)[0]) {
        // A point needs two members; [5] is skipped, and members after the second are ignored.
        if (!point.is_array() || point.size() < 2) continue;
        out.coordinates.append({memberOf(point[0]), memberOf(point[1])});
    }
    return out;
}

// Writes the points without the enclosing ring level that fromJson expects around them.
Json Coordinates::toJson() const {
    Json points = Json::array();
    for (const MapPosition& p : coordinates)
        points.push_back(Json::array({p.latitude, p.longitude}));
    return Json{{"type", json::orNull(type)}, {"coordinates", points}};
}

ZoneModel ZoneModel::fromJson(const Json& json) {
    const JsonReader r(json);
    ZoneModel out;
    // The id is a plain number here, so a zone without a readable one gets 0.
    out.id = r.integerOrText("id").value_or(0);
    out.name = r.asText("name");
    out.coordinates = r.record<Coordinates>("coordinates");
    out.status = r.integerOrText("status");
    out.createdAt = r.text("created_at");
    out.updatedAt = r.text("updated_at");
    out.restaurantWiseTopic = r.text("restaurant_wise_topic");
    out.customerWiseTopic = r.text("customer_wise_topic");
    out.deliverymanWiseTopic = r.text("deliveryman_wise_topic");
    out.minimumShippingCharge = r.number("minimum_shipping_charge");
    out.perKmShippingCharge = r.number("per_km_shipping_charge");
    return out;
}

// Every key is written even when its value is absent, an outline included, which then becomes
// null.
Json ZoneModel::toJson() const {
    return Json{{"id", id},
                {"name", json::orNull(name)},
                {"coordinates", coordinates ? coordinates->toJson() : Json()},
                {"status", json::orNull(status)},
                {"created_at", json::orNull(createdAt)},
                {"updated_at", json::orNull(updatedAt)},
                {"restaurant_wise_topic", json::orNull(restaurantWiseTopic)},
                {"customer_wise_topic", json::orNull(customerWiseTopic)},
                {"deliveryman_wise_topic", json::orNull(deliverymanWiseTopic)},
                {"minimum_shipping_charge", json::orNull(minimumShippingCharge)},
                {"per_km_shipping_charge", json::orNull(perKmShippingCharge)}};
}

// Unlike in ZoneModel, a missing id stays empty here and does not turn into 0.
ZoneData ZoneData::fromJson(const Json& json) {
    const JsonReader r(json);
    return {r.integerOrText("id"), r.integerOrText("status"), r.number("minimum_shipping_charge"),
            r.number("per_km_shipping_charge")};
}

Json ZoneData::toJson() const {
    return Json{{"id", json::orNull(id)},
                {"status", json::orNull(status)},
                {"minimum_shipping_charge", json::orNull(minimumShippingCharge)},
                {"per_km_shipping_charge", json::orNull(perKmShippingCharge)}};
}
