/*
 * Carries a coordinate pair as text in both directions, without checking that it is numeric or in
 * range.
 */
#include "common/models/default_location.h"

#include "util/json.h"
#include "util/json_reader.h"

DefaultLocation DefaultLocation::fromJson(const Json& json) {
    json::requireObject(json, "default_location");
    const JsonReader r(json);
    DefaultLocation d;
    d.lat = r.text("lat");
    d.lng = r.text("lng");
    return d;
}

// Both keys are written even when a coordinate is none.
Json DefaultLocation::toJson() const {
    Json j = Json::object();
    j["lat"] = json::orNull(lat);
    j["lng"] = json::orNull(lng);
    return j;
}
