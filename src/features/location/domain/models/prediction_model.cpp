/*
 * Converts place suggestions and place details between JSON and their structs. Absent fields stay
 * empty when read and are written as null.
 */
#include "features/location/domain/models/prediction_model.h"

#include "util/json.h"
#include "util/json_reader.h"

PredictionModel PredictionModel::fromJson(const Json& json) {
    const JsonReader r(json);
    return {r.asText("description"), r.asText("id"), r.integerOrText("distance_meters"),
            r.asText("place_id"), r.asText("reference")};
}

Json PredictionModel::toJson() const {
    return Json{{"description", json::orNull(description)},
                {"id", json::orNull(id)},
                {"distance_meters", json::orNull(distanceMeters)},
                {"place_id", json::orNull(placeId)},
                {"reference", json::orNull(reference)}};
}

// Reads from the outside in and returns what it has as soon as a nested object is missing, so a
// status without a result still reaches the caller.
PlaceDetailsModel PlaceDetailsModel::fromJson(const Json& json) {
    const JsonReader r(json);
    PlaceDetailsModel out;
    out.status = r.asText("status");
    const Json* result = r.value("result");
    if (!result || !result->is_object()) return out;
    const JsonReader resultReader(*result);
    out.formattedAddress = resultReader.asText("formatted_address");
    out.name = resultReader.asText("name");
    out.placeId = resultReader.asText("place_id");
    const Json* geometry = resultReader.value("geometry");
    if (!geometry || !geometry->is_object()) return out;
    const Json* location = JsonReader(*geometry).value("location");
    if (!location || !location->is_object()) return out;
    const JsonReader at(*location);
    const std::optional<double> lat = at.numberOrText("lat");
    const std::optional<double> lng = at.numberOrText("lng");
    // A position needs both halves: a latitude alone leaves location empty instead of pairing it
    // with 0.
    if (lat && lng) out.location = MapPosition{*lat, *lng};
    return out;
}

Json PlaceDetailsModel::toJson() const {
    Json result{{"formatted_address", json::orNull(formattedAddress)},
                {"name", json::orNull(name)},
                {"place_id", json::orNull(placeId)}};
    // The position goes back under result, geometry, location, where fromJson looks for it;
    // without one the geometry key is left out.
    if (location)
        result["geometry"] = {
            {"location", {{"lat", location->latitude}, {"lng", location->longitude}}}};
    return Json{{"status", json::orNull(status)}, {"result", result}};
}
