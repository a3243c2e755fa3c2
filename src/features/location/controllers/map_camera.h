#pragma once

#include <QObject>

#include "features/location/domain/models/map_position.h"

// Where a map looks: its centre and zoom, with the bearing and tilt the camera moves take.
struct CameraPosition final {
    MapPosition target;
    double zoom = 16;
    double bearing = 0;
    double tilt = 0;
};

// The handle of a map view, as the location state and the other map views move it. A QObject so
// that a holder can tell when the view behind it is gone.
class MapCamera : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MapCamera)

public:
    explicit MapCamera(QObject* parent = nullptr) : QObject(parent) {}
    ~MapCamera() override = default;

    virtual void moveCamera(const CameraPosition& position) = 0;
    virtual void animateCamera(const CameraPosition& position) = 0;
};
