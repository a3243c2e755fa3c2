/*
 * Forwards requests to the repository and decides what a zone check means for the controller's
 * state. The three setters store nothing themselves: they compute the new value from the check's
 * result, and the caller assigns it.
 */
#include "features/location/domain/services/location_service.h"

#include "features/location/domain/repositories/location_repository_interface.h"

namespace {

// A successful check can still name no zone; such a position counts as outside, just like a failed
// check.
bool foundZone(const ZoneResponseModel& zoneResponse) {
    return zoneResponse.isSuccess && !zoneResponse.zoneIds.isEmpty();
}

}  // namespace

LocationService::LocationService(LocationRepositoryInterface& repository)
    : _repository(repository) {}

QCoro::Task<std::optional<QList<ZoneModel>>> LocationService::getZoneList() {
    co_return co_await _repository.getZoneList();
}

QCoro::Task<Response> LocationService::getZone(QString lat, QString lng) {
    co_return co_await _repository.getZone(std::move(lat), std::move(lng));
}

QCoro::Task<QList<PredictionModel>> LocationService::searchLocation(QString text) {
    co_return co_await _repository.searchLocation(std::move(text));
}

QCoro::Task<std::optional<PlaceDetailsModel>> LocationService::getPlaceDetails(QString placeId) {
    co_return co_await _repository.getPlaceDetails(std::move(placeId));
}

QCoro::Task<QString> LocationService::getAddressFromGeocode(MapPosition position) {
    co_return co_await _repository.getAddressFromGeocode(position);
}

// Gives the position back only when it lies in a zone, so the caller's assignment clears an
// earlier one otherwise.
std::optional<MapPosition> LocationService::setRestaurantLocation(
    const ZoneResponseModel& zoneResponse, MapPosition position) const {
    if (!foundZone(zoneResponse)) return std::nullopt;
    return position;
}

std::optional<QList<qint64>> LocationService::setZoneIds(
    const ZoneResponseModel& zoneResponse) const {
    if (!foundZone(zoneResponse)) return std::nullopt;
    return zoneResponse.zoneIds;
}

// Picks the first zone in list order whose id was returned. With list ids 4, 7, 9 and returned ids
// 9, 7 the result is 1, because the list's order decides and not that of the returned ids.
int LocationService::setSelectedZoneIndex(const ZoneResponseModel& zoneResponse,
                                          const std::optional<QList<qint64>>& zoneIds, int index,
                                          const std::optional<QList<ZoneModel>>& zoneList) const {
    if (!foundZone(zoneResponse) || !zoneIds || !zoneList) return index;
    for (qsizetype i = 0; i < zoneList->size(); ++i)
        if (zoneIds->contains(zoneList->at(i).id)) return static_cast<int>(i);
    // Reached when none of the returned ids is in the loaded list; the previous choice then stays.
    return index;
}
