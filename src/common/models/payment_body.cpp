/*
 * Converts a payment gateway between JSON and optional fields under the same three keys; writing
 * assigns all three, passing unset fields through json::orNull instead of dropping their keys.
 */
#include "common/models/payment_body.h"

#include "util/json.h"
#include "util/json_reader.h"

PaymentBody PaymentBody::fromJson(const Json& json) {
    json::requireObject(json, "payment");
    const JsonReader r(json);
    PaymentBody p;
    p.gateway = r.text("gateway");
    p.gatewayTitle = r.text("gateway_title");
    p.gatewayImage = r.text("gateway_image");
    return p;
}

Json PaymentBody::toJson() const {
    Json j = Json::object();
    j["gateway"] = json::orNull(gateway);
    j["gateway_title"] = json::orNull(gatewayTitle);
    j["gateway_image"] = json::orNull(gatewayImage);
    return j;
}
