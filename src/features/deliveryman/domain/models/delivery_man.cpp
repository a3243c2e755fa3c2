/*
 * Reads an order's delivery man from JSON, first requiring an object and then filling each
 * optional field from its own key.
 */
#include "features/deliveryman/domain/models/delivery_man.h"

#include "util/json.h"
#include "util/json_reader.h"

DeliveryMan DeliveryMan::fromJson(const Json& json) {
    // Comes first because the reads below look up keys.
    json::requireObject(json, "delivery_man");
    const JsonReader r(json);
    DeliveryMan d;
    d.id = r.integer("id");
    d.fName = r.text("f_name");
    d.lName = r.text("l_name");
    d.phone = r.text("phone");
    d.email = r.text("email");
    d.image = r.text("image");
    d.zoneId = r.integer("zone_id");
    d.active = r.integer("active");
    d.applicationStatus = r.text("application_status");
    return d;
}
