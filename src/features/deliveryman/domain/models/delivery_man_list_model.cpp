/*
 * Converts one delivery man of the assignment list between JSON and the struct, using the same
 * eight keys both ways. The object check runs before the reader is built.
 */
#include "features/deliveryman/domain/models/delivery_man_list_model.h"

#include "util/json.h"
#include "util/json_reader.h"

DeliveryManListModel DeliveryManListModel::fromJson(const Json& json) {
    json::requireObject(json, "delivery_man");
    const JsonReader r(json);
    DeliveryManListModel d;
    d.id = r.integer("id");
    d.name = r.text("name");
    d.image = r.text("image");
    d.currentOrders = r.integer("current_orders");
    // Coordinates and distance stay text as received, so code that computes with them has to
    // convert them first.
    d.lat = r.text("lat");
    d.lng = r.text("lng");
    d.location = r.text("location");
    d.distance = r.text("distance");
    return d;
}

Json DeliveryManListModel::toJson() const {
    Json out = Json::object();
    out["id"] = json::orNull(id);
    out["name"] = json::orNull(name);
    out["image"] = json::orNull(image);
    out["current_orders"] = json::orNull(currentOrders);
    out["lat"] = json::orNull(lat);
    out["lng"] = json::orNull(lng);
    out["location"] = json::orNull(location);
    out["distance"] = json::orNull(distance);
    return out;
}
