/*
 * Implements the location requests on top of the shared API client, with coroutines that finish
 * once the answer is in.
 */
#pragma once

#include "features/location/domain/repositories/location_repository_interface.h"

class ApiClient;
class PreferencesStore;

class LocationRepository final : public LocationRepositoryInterface {
public:
    LocationRepository(ApiClient& apiClient, PreferencesStore& store);

    QCoro::Task<Json> getList(std::optional<int> offset = std::nullopt) override;
    QCoro::Task<std::optional<QList<ZoneModel>>> getZoneList() override;
    QCoro::Task<Response> getZone(QString lat, QString lng) override;
    QCoro::Task<QList<PredictionModel>> searchLocation(QString text) override;
    QCoro::Task<std::optional<PlaceDetailsModel>> getPlaceDetails(QString placeId) override;
    QCoro::Task<QString> getAddressFromGeocode(MapPosition position) override;

    // Returned in place of an address, so a caller that must tell the two apart has to compare
    // with this text.
    static inline const QString unknownLocation = QStringLiteral("Unknown Location Found");

private:
    // Held by reference, so the client must outlive this object and its running requests.
    ApiClient& _apiClient;
    // Given by the registration; no operation reads it yet.
    [[maybe_unused]] PreferencesStore& _store;
};
