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
    d.lat = r.text("lat");
    d.lng = r.text("lng");
    d.location = r.text("location");
    d.distance = r.text("distance");
    return d;
}
