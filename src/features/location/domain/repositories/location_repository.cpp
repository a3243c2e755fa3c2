/*
 * Sends the zone and place requests through the API client and turns the answers into models. Zone
 * checks go back as raw responses for the caller to judge, while searches and address lookups are
 * judged here and report refusals in a snackbar. Values placed in a query string are
 * percent-encoded first.
 */
#include "features/location/domain/repositories/location_repository.h"

#include <QUrl>

#include "api/api_client.h"
#include "helper/alerts/snackbar.h"
#include "util/app_constants.h"
#include "util/json.h"
#include "util/json_reader.h"
#include "util/money_rounding.h"

namespace {

// Keeps a value from breaking the query: "a&b" becomes "a%26b" and a space becomes "%20". The
// encoded bytes are plain ASCII, so reading them as Latin-1 loses nothing.
QString locationQueryText(const QString& value) {
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

// Two levels must agree: the HTTP status is 200 and the body's own "status" is "OK". A relayed
// refusal can arrive with HTTP 200, so the first check alone is not enough.
bool statusOk(const Response& response) {
    return response.hasStatus(200) && JsonReader(response.body).asText("status") == u"OK";
}

// The relayed service's own message, else the raw answer; nothing for an answer without a body.
void reportRelayFailure(const Response& response) {
    if (const std::optional<QString> message = JsonReader(response.body).asText("error_message")) {
        showCustomSnackBar(*message);
        return;
    }
    const QString raw = response.bodyText().value_or(QString());
    if (!raw.isEmpty()) showCustomSnackBar(raw);
}

}  // namespace

LocationRepository::LocationRepository(ApiClient& apiClient, PreferencesStore& store)
    : _apiClient(apiClient), _store(store) {}

// The offset is ignored, as the list comes in one piece. A null Json marks a refused answer or a
// body that is not an array.
QCoro::Task<Json> LocationRepository::getList(std::optional<int>) {
    const Response response = co_await _apiClient.getData(AppConstants::zoneListUri);
    if (!response.hasStatus(200) || !response.body.is_array()) co_return Json();
    co_return response.body;
}

QCoro::Task<std::optional<QList<ZoneModel>>> LocationRepository::getZoneList() {
    const Json list = co_await getList();
    // No value means the load failed, while an empty list means there are no zones; the controller
    // keeps its old list only in the first case.
    if (!list.is_array()) co_return std::nullopt;
    QList<ZoneModel> zones;
    // Entries that are not objects are dropped, so the result can be shorter than the array
    // received.
    for (const Json& entry : list)
        if (entry.is_object()) zones.append(ZoneModel::fromJson(entry));
    co_return zones;
}

QCoro::Task<Response> LocationRepository::getZone(QString lat, QString lng) {
    co_return co_await _apiClient.getData(AppConstants::zoneIdUri + QStringLiteral("?lat=") +
                                          locationQueryText(lat) + QStringLiteral("&lng=") +
                                          locationQueryText(lng));
}

QCoro::Task<QList<PredictionModel>> LocationRepository::searchLocation(QString text) {
    const Response response =
        co_await _apiClient.getData(AppConstants::searchLocationUri +
                                    QStringLiteral("?search_text=") + locationQueryText(text));
    QList<PredictionModel> out;
    // The caller gets the same empty list for a refusal and for no matches; only the message tells
    // them apart.
    if (!statusOk(response)) {
        reportRelayFailure(response);
        co_return out;
    }
    const Json* predictions = JsonReader(response.body).value("predictions");
    if (predictions && predictions->is_array())
        for (const Json& entry : *predictions)
            if (entry.is_object()) out.append(PredictionModel::fromJson(entry));
    co_return out;
}

QCoro::Task<std::optional<PlaceDetailsModel>> LocationRepository::getPlaceDetails(QString placeId) {
    const Response response = co_await _apiClient.getData(
        AppConstants::placeDetailsUri + QStringLiteral("?placeid=") + locationQueryText(placeId));
    // The body's own status is not checked here but travels in the model, where the controller
    // compares it with "OK". No message is shown on failure.
    if (!response.hasStatus(200) || !response.body.is_object()) co_return std::nullopt;
    co_return PlaceDetailsModel::fromJson(response.body);
}

QCoro::Task<QString> LocationRepository::getAddressFromGeocode(MapPosition position) {
    const Response response = co_await _apiClient.getData(
        AppConstants::geocodeUri + QStringLiteral("?lat=") +
        locationQueryText(shortestDecimalText(position.latitude)) + QStringLiteral("&lng=") +
        locationQueryText(shortestDecimalText(position.longitude)));
    if (statusOk(response)) {
        const Json* results = JsonReader(response.body).value("results");
        // The emptiness check guards the access to the first result, the only one used.
        if (results && results->is_array() && !results->empty()) {
            if (const std::optional<QString> address =
                    anyText(JsonReader((*results)[0]), "formatted_address"))
                co_return *address;
        }
    }
    reportRelayFailure(response);
    // Callers get a displayable text in place of a missing address, not an empty one.
    co_return unknownLocation;
}
