/*
 * Declares the service that puts awaitable lookups of zones, places and addresses behind
 * LocationServiceInterface, next to three const methods that return plain values at once. It works
 * over a repository given to it on construction.
 */
#pragma once

#include "features/location/domain/services/location_service_interface.h"

class LocationRepositoryInterface;

class LocationService final : public LocationServiceInterface {
public:
    explicit LocationService(LocationRepositoryInterface& repository);

    QCoro::Task<std::optional<QList<ZoneModel>>> getZoneList() override;
    /* The strings are taken by value, so that a suspended task need not refer to a caller's
       temporary. */
    QCoro::Task<Response> getZone(QString lat, QString lng) override;
    QCoro::Task<QList<PredictionModel>> searchLocation(QString text) override;
    QCoro::Task<std::optional<PlaceDetailsModel>> getPlaceDetails(QString placeId) override;
    QCoro::Task<QString> getAddressFromGeocode(MapPosition position) override;

    std::optional<MapPosition> setRestaurantLocation(const ZoneResponseModel& zoneResponse,
                                                     MapPosition position) const override;
    std::optional<QList<qint64>> setZoneIds(const ZoneResponseModel& zoneResponse) const override;
    int setSelectedZoneIndex(const ZoneResponseModel& zoneResponse,
                             const std::optional<QList<qint64>>& zoneIds, int index,
                             const std::optional<QList<ZoneModel>>& zoneList) const override;

private:
    /* Held by reference and not owned: the repository must outlive the service. */
    LocationRepositoryInterface& _repository;
};
