#pragma once

#include <QList>
#include <QPointer>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "common/controller.h"
#include "features/location/controllers/map_camera.h"
#include "features/location/domain/models/map_position.h"
#include "features/location/domain/models/prediction_model.h"
#include "features/location/domain/models/zone_model.h"

class LocationServiceInterface;

// Where a registering restaurant stands on the map: the platform's zones, the zones holding the
// last picked position, the zone chosen, the address found, and the place search.
class LocationController final : public Controller {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LocationController)

public:
    explicit LocationController(LocationServiceInterface& service, QObject* parent = nullptr);
    ~LocationController() override;

    const std::optional<QList<ZoneModel>>& zoneList() const { return _zoneList; }
    const std::optional<QList<qint64>>& zoneIds() const { return _zoneIds; }
    int selectedZoneIndex() const { return _selectedZoneIndex; }
    const std::optional<MapPosition>& restaurantLocation() const { return _restaurantLocation; }
    const std::optional<QString>& pickedAddress() const { return _pickedAddress; }
    MapPosition pickPosition() const { return _pickPosition; }
    const QList<PredictionModel>& predictionList() const { return _predictionList; }
    // The zone at selectedZoneIndex, none when the list does not reach it.
    std::optional<ZoneModel> selectedZone() const;

    // Reloads the zones and forgets the picked position and zone; a failed load keeps the list.
    QCoro::Task<> getZoneList();
    QCoro::Task<ZoneResponseModel> getZone(QString lat, QString lng);
    // The zone check, then the address, of a position the map came to rest on. Only the latest
    // position asked for writes the state: an answer for an older one is dropped.
    QCoro::Task<> setLocation(MapPosition position);
    void setZoneIndex(int index);
    // The previous suggestions when the text is empty or finds nothing.
    QCoro::Task<QList<PredictionModel>> searchLocation(QString text);
    // Moves the given map to the place (0, 0 when its details cannot be had).
    QCoro::Task<MapPosition> setSuggestedLocation(QString placeId,
                                                  QPointer<MapCamera> mapController);

private:
    QCoro::Task<QString> _getAddressFromGeocode(MapPosition position);

    LocationServiceInterface& _service;
    std::optional<QList<ZoneModel>> _zoneList;
    std::optional<QList<qint64>> _zoneIds;
    int _selectedZoneIndex = 0;
    std::optional<MapPosition> _restaurantLocation;
    std::optional<QString> _pickedAddress;
    MapPosition _pickPosition;
    QList<PredictionModel> _predictionList;
    // Counts the positions asked for, so a late answer can tell it is not the latest.
    quint64 _locationTicket = 0;
};
