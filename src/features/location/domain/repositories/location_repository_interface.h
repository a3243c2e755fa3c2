#pragma once

#include <QList>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "api/response.h"
#include "features/location/domain/models/map_position.h"
#include "features/location/domain/models/prediction_model.h"
#include "features/location/domain/models/zone_model.h"
#include "interface/repository_interface.h"

// The zone and place requests of the registration's map. The generic getList is the zone list
// (a JSON array of zones, null when the answer was refused).
class LocationRepositoryInterface : public RepositoryInterface {
public:
    ~LocationRepositoryInterface() override = default;

    virtual QCoro::Task<std::optional<QList<ZoneModel>>> getZoneList() = 0;
    virtual QCoro::Task<Response> getZone(QString lat, QString lng) = 0;
    // Refused answers show the relayed service's message and give no suggestion.
    virtual QCoro::Task<QList<PredictionModel>> searchLocation(QString text) = 0;
    virtual QCoro::Task<std::optional<PlaceDetailsModel>> getPlaceDetails(QString placeId) = 0;
    // "Unknown Location Found" when the position has no address.
    virtual QCoro::Task<QString> getAddressFromGeocode(MapPosition position) = 0;
};
