#pragma once

#include <QPointer>
#include <QWidget>

#include <optional>

#include "features/location/controllers/map_camera.h"

class LocationController;
class MapTileController;
class MapViewWidget;
class QPushButton;
class QVBoxLayout;
class ZoneSelectionWidget;

// The map where a registering restaurant puts its shop: the zone picker over a map whose centre
// is the picked position. fromView: the small map inside the registration form, with the search
// box and the full-screen button; otherwise the full-screen page, which keeps the small map (its
// mapController) in step and closes with "set_location".
class SelectLocationViewWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SelectLocationViewWidget)

public:
    static constexpr int smallMapHeight = 125;
    static constexpr double defaultZoom = 16;

    SelectLocationViewWidget(LocationController& controller, MapTileController& tiles,
                             bool fromView, QPointer<MapCamera> mapController = {},
                             QWidget* parent = nullptr);
    ~SelectLocationViewWidget() override;

    MapViewWidget* map() const { return _map; }
    ZoneSelectionWidget* zones() const { return _zones; }
    const std::optional<CameraPosition>& cameraPosition() const { return _cameraPosition; }

    // The map's own events, as the map reports them.
    void onCameraMoved(const CameraPosition& position);
    void onCameraIdle();
    void openSearch();
    void openFullScreen();
    void setLocation();

    // The configuration's default location, where every map starts.
    static MapPosition defaultLocation();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend struct SelectLocationFlow;
    void refresh();
    void buildMap();

    LocationController& _controller;
    MapTileController& _tiles;
    bool _fromView;
    QPointer<MapCamera> _mapController;
    std::optional<CameraPosition> _cameraPosition;
    QVBoxLayout* _column = nullptr;
    ZoneSelectionWidget* _zones = nullptr;
    QWidget* _mapFrame = nullptr;
    MapViewWidget* _map = nullptr;
    QPushButton* _fullScreenButton = nullptr;
};
