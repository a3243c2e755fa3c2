/*
 * Answers the steps of a restaurant's registration from two small tables of zones and places,
 * without calling any map service. A client can search for a place, fetch its position by id, and
 * ask which zones hold that position and what its address is. These lookups keep no state and
 * depend only on the query. The final POST alone writes to the backend's state, appending each
 * accepted registration.
 */
#include <QString>

#include "fixtures.h"
#include "fixtures_common.h"
#include "support/backend_double.h"
#include "util/json.h"
#include "util/json_reader.h"
#include "util/text_normalize_helper.h"

// The registration of a new restaurant: the platform's zones around the configuration's default
// location, the zone check of a position, its address, the place search with its details, and the
// registration itself, whose multipart body is kept under state["registrations"] part by part.
namespace {

// A zone is a plain rectangle in degrees. South must be below north and west below east, or
// `inside` matches no point.
struct FixtureZone {
    qint64 id;
    const char* name;
    double south, west, north, east;
};

// The rectangles share the edge at latitude -23.60. A point on it at longitude -46.65 is in both,
// so the zone check lists both, while the address lookup takes the first.
const FixtureZone fixtureZones[] = {
    {1, "Centro", -23.60, -46.70, -23.50, -46.58},
    {2, "Zona Sul", -23.72, -46.76, -23.60, -46.60},
};

struct FixturePlace {
    const char* placeId;
    const char* description;
    double lat, lng;
};

// Positions chosen against the zones above: the first three places fall in zone 1, Interlagos in
// zone 2, and Campinas, at latitude -22.91, in neither, which gives a case for a position that is
// not served.
const FixturePlace fixturePlaces[] = {
    {"place-se", "Praça da Sé, Sé, São Paulo - SP, Brasil", -23.550520, -46.633308},
    {"place-paulista", "Avenida Paulista, 1578, Bela Vista, São Paulo - SP, Brasil", -23.561414,
     -46.655881},
    {"place-ibirapuera", "Parque Ibirapuera, Vila Mariana, São Paulo - SP, Brasil", -23.587416,
     -46.657634},
    {"place-interlagos", "Autódromo de Interlagos, São Paulo - SP, Brasil", -23.701111, -46.697222},
    {"place-campinas", "Largo do Rosário, Centro, Campinas - SP, Brasil", -22.905560, -47.060830},
};

// All four edges count as inside.
bool inside(const FixtureZone& zone, double lat, double lng) {
    return lat >= zone.south && lat <= zone.north && lng >= zone.west && lng <= zone.east;
}

Json zoneJson(const FixtureZone& zone) {
    // Each corner is latitude first, then longitude, going south-west, south-east, north-east,
    // north-west. A reader that takes longitude first would misplace the zone.
    const Json ring =
        Json::array({Json::array({zone.south, zone.west}), Json::array({zone.south, zone.east}),
                     Json::array({zone.north, zone.east}), Json::array({zone.north, zone.west})});
    return {{"id", zone.id},
            {"name", zone.name},
            {"coordinates", {{"type", "Polygon"}, {"coordinates", Json::array({ring})}}},
            {"status", 1},
            {"created_at", "2024-01-10T12:00:00.000000Z"},
            {"updated_at", "2024-01-10T12:00:00.000000Z"},
            {"restaurant_wise_topic", "zone_" + std::to_string(zone.id) + "_restaurant"},
            {"customer_wise_topic", "zone_" + std::to_string(zone.id) + "_customer"},
            {"deliveryman_wise_topic", "zone_" + std::to_string(zone.id) + "_delivery_man"},
            {"minimum_shipping_charge", 5.0},
            {"per_km_shipping_charge", 1.5}};
}

double coordinate(const RecordedRequest& request, const char* name, bool* ok) {
    return fixture::queryParameter(request, name).toDouble(ok);
}

// A form value is kept as text. A file is kept as its name, type and byte count, so the state does
// not grow with the uploads.
Json partJson(const RecordedPart& part) {
    if (!part.isFile)
        return {{"name", json::toStd(part.name)}, {"value", part.bytes.toStdString()}};
    return {{"name", json::toStd(part.name)},
            {"file_name", json::toStd(part.fileName)},
            {"content_type", json::toStd(part.contentType)},
            {"bytes", part.bytes.size()}};
}

ScriptedResponse zoneCheck(const RecordedRequest& request) {
    bool latOk = false, lngOk = false;
    const double lat = coordinate(request, "lat", &latOk);
    const double lng = coordinate(request, "lng", &lngOk);
    if (!latOk || !lngOk) return fixture::refused(422, "lat", "Posição inválida.");
    Json ids = Json::array();
    Json data = Json::array();
    for (const FixtureZone& zone : fixtureZones) {
        // No early exit: each zone that holds the point is added. A point outside them all still
        // gets a 200, with both lists empty.
        if (!inside(zone, lat, lng)) continue;
        ids.push_back(zone.id);
        data.push_back({{"id", zone.id},
                        {"status", 1},
                        {"minimum_shipping_charge", 5.0},
                        {"per_km_shipping_charge", 1.5}});
    }
    // The ids go out serialised, while `zone_data` stays a JSON array in the reply.
    return ScriptedResponse::json(200, {{"zone_id", json::serialize(ids)}, {"zone_data", data}});
}

ScriptedResponse geocode(const RecordedRequest& request) {
    bool latOk = false, lngOk = false;
    const double lat = coordinate(request, "lat", &latOk);
    const double lng = coordinate(request, "lng", &lngOk);
    for (const FixtureZone& zone : fixtureZones) {
        // A coordinate that did not parse skips every zone and ends in ZERO_RESULTS, not in the
        // 422 that the zone check gives.
        if (!latOk || !lngOk || !inside(zone, lat, lng)) continue;
        // The house number comes from the zone id, so the address tells which zone matched: 100 +
        // 1 * 11 = 111 for zone 1, 122 for zone 2.
        const std::string address = std::string("Rua das Flores, ") +
                                    std::to_string(100 + static_cast<int>(zone.id) * 11) + " - " +
                                    zone.name + ", São Paulo - SP, Brasil";
        return ScriptedResponse::json(
            200, {{"status", "OK"}, {"results", Json::array({{{"formatted_address", address}}})}});
    }
    return ScriptedResponse::json(200, {{"status", "ZERO_RESULTS"},
                                        {"results", Json::array()},
                                        {"error_message", "Nenhum endereço para esta posição."}});
}

ScriptedResponse autocomplete(const RecordedRequest& request) {
    const QString search = fixture::queryParameter(request, "search_text");
    Json predictions = Json::array();
    for (const FixturePlace& place : fixturePlaces) {
        if (!TextNormalizeHelper::matches(QString::fromUtf8(place.description), search)) continue;
        predictions.push_back({{"description", place.description},
                               {"id", place.placeId},
                               {"distance_meters", 0},
                               {"place_id", place.placeId},
                               {"reference", place.placeId}});
    }
    // The status follows the list: ZERO_RESULTS exactly when no description matched.
    return ScriptedResponse::json(200, {{"status", predictions.empty() ? "ZERO_RESULTS" : "OK"},
                                        {"predictions", predictions}});
}

ScriptedResponse placeDetails(const RecordedRequest& request) {
    const QString id = fixture::queryParameter(request, "placeid");
    for (const FixturePlace& place : fixturePlaces) {
        // The id must match exactly; it is the `place_id` that the search returned.
        if (id != QString::fromLatin1(place.placeId)) continue;
        return ScriptedResponse::json(
            200, {{"status", "OK"},
                  {"result",
                   {{"formatted_address", place.description},
                    {"place_id", place.placeId},
                    {"geometry", {{"location", {{"lat", place.lat}, {"lng", place.lng}}}}}}}});
    }
    // An unknown id is still HTTP 200; the failure is told by the status in the body.
    return ScriptedResponse::json(200, {{"status", "NOT_FOUND"}});
}

}  // namespace

void installRegistrationFixtures(BackendDouble& backend) {
    backend.on("GET", "/api/v1/zone/list", [](const RecordedRequest&) {
        Json zones = Json::array();
        for (const FixtureZone& zone : fixtureZones) zones.push_back(zoneJson(zone));
        return ScriptedResponse::json(200, zones);
    });
    backend.on("GET", "/api/v1/config/get-zone-id", zoneCheck);
    backend.on("GET", "/api/v1/config/geocode-api", geocode);
    backend.on("GET", "/api/v1/config/place-api-autocomplete", autocomplete);
    backend.on("GET", "/api/v1/config/place-api-details", placeDetails);
    backend.on("POST", "/api/v1/auth/vendor/register", [&backend](const RecordedRequest& request) {
        // The email is the only field checked. A refusal returns before anything is stored.
        if (request.formField(QStringLiteral("email")).isEmpty())
            return fixture::refused(422, "email", "O campo email é obrigatório.");
        Json parts = Json::array();
        for (const RecordedPart& part : request.parts) parts.push_back(partJson(part));
        Json& registrations = backend.state()["registrations"];
        // On the first registration `operator[]` creates the key as null, so it is turned into an
        // array here.
        if (!registrations.is_array()) registrations = Json::array();
        // One entry per registration, itself an array of parts in the order received:
        // `registrations[0][2]` is the third part of the first one.
        registrations.push_back(parts);
        return ScriptedResponse::json(
            200, {{"message", "Cadastro recebido. Aguarde a aprovação da plataforma."}});
    });
}
