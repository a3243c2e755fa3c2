#pragma once

#include <QList>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "api/response.h"
#include "features/location/domain/models/map_position.h"
#include "features/location/domain/models/prediction_model.h"
#include "features/location/domain/models/zone_model.h"

class LocationServiceInterface {
public:
    virtual ~LocationServiceInterface() = default;

    virtual QCoro::Task<std::optional<QList<ZoneModel>>> getZoneList() = 0;
    virtual QCoro::Task<Response> getZone(QString lat, QString lng) = 0;
    virtual QCoro::Task<QList<PredictionModel>> searchLocation(QString text) = 0;
    virtual QCoro::Task<std::optional<PlaceDetailsModel>> getPlaceDetails(QString placeId) = 0;
    virtual QCoro::Task<QString> getAddressFromGeocode(MapPosition position) = 0;

    // A position counts only when its check succeeded and found at least one zone.
    virtual std::optional<MapPosition> setRestaurantLocation(const ZoneResponseModel& zoneResponse,
                                                             MapPosition position) const = 0;
    virtual std::optional<QList<qint64>> setZoneIds(
        const ZoneResponseModel& zoneResponse) const = 0;
    // The first zone of the list that holds the position; the given index when there is none.
    virtual int setSelectedZoneIndex(const ZoneResponseModel& zoneResponse,
                                     const std::optional<QList<qint64>>& zoneIds, int index,
                                     const std::optional<QList<ZoneModel>>& zoneList) const = 0;
};
