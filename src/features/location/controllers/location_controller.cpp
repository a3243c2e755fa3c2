/*
 * Holds the map state of a registration and changes it through coroutines that wait on the
 * location service. A picked position goes through setLocation, which checks the zone, looks up
 * the address, and only then writes position, zone ids and selected index together. Place search
 * runs beside it: searchLocation keeps the last suggestions, and setSuggestedLocation turns one
 * into a pick position and moves the camera there. The methods that change observable state end in
 * notify().
 */
#include "features/location/controllers/location_controller.h"

#include "features/location/domain/services/location_service_interface.h"
#include "util/json.h"
#include "util/json_reader.h"
#include "util/money_rounding.h"

namespace {

constexpr double suggestedZoom = 16;

// "zone_id" comes as a text holding a JSON list; a list sent as such is read the same way.
QList<qint64> zoneIdsOf(const Json& body) {
    // The text "[3,5]" and the list [3,5] both give 3 and 5. A missing key, or content that is not
    // a list, gives no ids.
    const Json* raw = JsonReader(body).value("zone_id");
    if (!raw) return {};
    std::optional<Json> list;
    if (raw->is_string())
        list = json::parse(raw->get<std::string>());
    else
        list = *raw;
    QList<qint64> ids;
    if (!list || !list->is_array()) return ids;
    for (const Json& element : *list)
        if (const std::optional<qint64> id = json::integerOrText(element)) ids.append(*id);
    return ids;
}

}  // namespace

LocationController::LocationController(LocationServiceInterface& service, QObject* parent)
    : Controller(parent), _service(service) {}

LocationController::~LocationController() = default;

// The index is checked here because setZoneIndex stores any value: with three zones, index 3 or -1
// gives none.
std::optional<ZoneModel> LocationController::selectedZone() const {
    if (!_zoneList || _selectedZoneIndex < 0 || _selectedZoneIndex >= _zoneList->size())
        return std::nullopt;
    return _zoneList->at(_selectedZoneIndex);
}

QCoro::Task<> LocationController::getZoneList() {
    // These resets happen before the wait, so the old pick is already gone while the request runs.
    _selectedZoneIndex = 0;
    _restaurantLocation.reset();
    _zoneIds.reset();
    std::optional<QList<ZoneModel>> zones = co_await _service.getZoneList();
    if (zones) _zoneList = std::move(*zones);
    notify();
}

QCoro::Task<ZoneResponseModel> LocationController::getZone(QString lat, QString lng) {
    notify();
    const Response response = co_await _service.getZone(std::move(lat), std::move(lng));
    ZoneResponseModel result;
    // A refused answer leaves the result as built: not successful, no ids.
    if (response.hasStatus(200)) {
        result.isSuccess = true;
        result.zoneIds = zoneIdsOf(response.body);
    }
    notify();
    co_return result;
}

QCoro::Task<> LocationController::setLocation(MapPosition position) {
    // Each call takes the next number. If call 1 is still waiting when call 2 starts, the counter
    // reads 2, so call 1 sees that its 1 is outdated and stops.
    const quint64 ticket = ++_locationTicket;
    const ZoneResponseModel result = co_await getZone(shortestDecimalText(position.latitude),
                                                      shortestDecimalText(position.longitude));
    if (ticket != _locationTicket) co_return;
    const QString address = co_await _getAddressFromGeocode(position);
    // Checked again because a newer position may have come in during the address lookup too.
    if (ticket != _locationTicket) co_return;
    _pickedAddress = address;
    // Without a matching zone this clears the position and the ids, while the address above is
    // still kept.
    _restaurantLocation = _service.setRestaurantLocation(result, position);
    _zoneIds = _service.setZoneIds(result);
    // Needs the ids set just above; the current index is passed in as the value to keep when no
    // zone matches.
    _selectedZoneIndex =
        _service.setSelectedZoneIndex(result, _zoneIds, _selectedZoneIndex, _zoneList);
    notify();
}

void LocationController::setZoneIndex(int index) {
    _selectedZoneIndex = index;
    notify();
}

QCoro::Task<QList<PredictionModel>> LocationController::searchLocation(QString text) {
    // Copies: GCC 12 moves a member named in co_return, which would empty the kept list.
    QList<PredictionModel> current = _predictionList;
    if (text.isEmpty()) co_return current;
    QList<PredictionModel> found = co_await _service.searchLocation(std::move(text));
    // An empty result does not replace the kept list, so three earlier suggestions stay when the
    // next text finds nothing.
    if (!found.isEmpty()) _predictionList = std::move(found);
    current = _predictionList;
    co_return current;
}

QCoro::Task<MapPosition> LocationController::setSuggestedLocation(
    QString placeId, QPointer<MapCamera> mapController) {
    notify();
    const std::optional<PlaceDetailsModel> details =
        co_await _service.getPlaceDetails(std::move(placeId));
    MapPosition target;
    // All three conditions must hold, otherwise the target stays at 0, 0.
    if (details && details->status == u"OK" && details->location) target = *details->location;
    _pickPosition = target;
    // The view may have been destroyed during the wait; the QPointer is then null and only the
    // stored position changes.
    if (mapController) mapController->animateCamera(CameraPosition{target, suggestedZoom, 0, 0});
    notify();
    co_return _pickPosition;
}

QCoro::Task<QString> LocationController::_getAddressFromGeocode(MapPosition position) {
    co_return co_await _service.getAddressFromGeocode(position);
}
