#pragma once

#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include "features/location/controllers/map_camera.h"

class MapTileController;
class QLabel;
struct TileKey;

// A map of our own: standard web-map tiles around a camera, panned by dragging and zoomed with
// the wheel, with the pick marker fixed in its centre. It reports every camera move and, once a
// drag or a zoom has ended, that the camera came to rest.
class MapViewWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MapViewWidget)

public:
    static constexpr int tileSize = 256;
    static constexpr double minZoom = 0;
    static constexpr double maxZoom = 16;

    MapViewWidget(MapTileController& tiles, CameraPosition initial, QWidget* parent = nullptr);
    ~MapViewWidget() override;

    const CameraPosition& camera() const { return _camera; }
    // The handle other views and the location state move this map with.
    QPointer<MapCamera> handle() const { return _handle; }
    // How many tiles were drawn in the last paint; for tests that wait for the pictures.
    int drawnTiles() const { return _drawnTiles; }

    void moveCamera(const CameraPosition& position);

    // Said over the map while the tile server cannot be reached.
    static inline const QString unavailableText = QStringLiteral(
        "Não foi possível carregar o mapa. Verifique a conexão com a internet. A busca de "
        "endereço e o marcador continuam funcionando.");
    // The notice's label, shown only while the map has no pictures to draw.
    QLabel* unavailableNotice() const { return _unavailable; }

    // Web Mercator: a position as pixels of the whole world at a zoom, and back.
    static QPointF worldPixel(const MapPosition& position, int zoom);
    static MapPosition positionAt(const QPointF& worldPixel, int zoom);

Q_SIGNALS:
    void cameraMoved(const CameraPosition& position);
    void cameraIdle();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void drawTile(QPainter& painter, const TileKey& key, const QPointF& at);
    void tileArrived();
    void showReachability();
    void placeNotice();

    MapTileController& _tiles;
    CameraPosition _camera;
    QPointer<MapCamera> _handle;
    bool _dragging = false;
    QPoint _lastDrag;
    int _drawnTiles = 0;
    QLabel* _unavailable = nullptr;
};
