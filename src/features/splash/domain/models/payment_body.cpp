/*
 * Converts a payment gateway record between JSON and three optional texts. Writing puts out all
 * three keys, with null for an absent text, so the shape of the output stays the same.
 */
#include "features/splash/domain/models/payment_body.h"

#include "features/splash/domain/models/model_json.h"
#include "util/json_reader.h"

PaymentBody PaymentBody::fromJson(const Json& json) {
    const JsonReader r(json);
    PaymentBody p;
    p.gateway = r.text("gateway");
    p.gatewayTitle = r.text("gateway_title");
    p.gatewayImage = r.text("gateway_image");
    return p;
}

Json PaymentBody::toJson() const {
    Json j = Json::object();
    j["gateway"] = config_json::value(gateway);
    j["gateway_title"] = config_json::value(gatewayTitle);
    j["gateway_image"] = config_json::value(gatewayImage);
    return j;
}
