/*
 * Reads and writes the configuration's default position.
 */
#include "features/splash/domain/models/default_location.h"

#include "features/splash/domain/models/model_json.h"
#include "util/json_reader.h"

// Both coordinates stay text, so their digits are kept as received and a caller must convert them
// before calculating.
DefaultLocation DefaultLocation::fromJson(const Json& json) {
    const JsonReader r(json);
    DefaultLocation d;
    d.lat = r.text("lat");
    d.lng = r.text("lng");
    return d;
}

Json DefaultLocation::toJson() const {
    Json j = Json::object();
    j["lat"] = config_json::value(lat);
    j["lng"] = config_json::value(lng);
    return j;
}
