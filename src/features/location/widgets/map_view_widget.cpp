/*
 * Draws the tiles around a camera and turns mouse input into camera changes. Positions are
 * projected to pixels of a square world, shifted or cut into tiles there, and projected back.
 * Changes to the camera schedule a repaint and emit cameraMoved; cameraIdle follows when the
 * change is complete. Painting is what requests tiles, so an arriving tile or a due retry needs no
 * more than another update().
 */
#include "features/location/widgets/map_view_widget.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <QResizeEvent>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "features/location/controllers/map_tile_controller.h"
#include "theme/app_fonts.h"
#include "theme/material_icons.h"

namespace {

constexpr int markerSize = 50;
// At this latitude the projected y reaches the edge of the square world; towards the poles it
// would grow without bound.
constexpr double maxLatitude = 85.05112878;

// Lets holders of a MapCamera steer the map without knowing the widget; both calls end in
// MapViewWidget::moveCamera and so emit its signals.
class ForwardingCamera final : public MapCamera {
public:
    explicit ForwardingCamera(MapViewWidget* map) : MapCamera(map), _map(map) {}
    void moveCamera(const CameraPosition& position) override { _map->moveCamera(position); }
    // The map has no animation of its own: the camera jumps, and rests, as after a move.
    void animateCamera(const CameraPosition& position) override { _map->moveCamera(position); }

private:
    MapViewWidget* _map;
};

// The world's side in pixels doubles with each zoom level: 256 at zoom 0, 2048 at zoom 3.
double worldSize(int zoom) {
    return MapViewWidget::tileSize * std::pow(2.0, zoom);
}

}  // namespace

MapViewWidget::MapViewWidget(MapTileController& tiles, CameraPosition initial, QWidget* parent)
    : QWidget(parent), _tiles(tiles), _camera(initial), _handle(new ForwardingCamera(this)) {
    setObjectName(QStringLiteral("mapView"));
    _camera.zoom = std::clamp(_camera.zoom, minZoom, maxZoom);
    setMouseTracking(false);
    setCursor(Qt::OpenHandCursor);
    // Qt no longer clears the background before painting, so paintEvent has to fill the whole
    // widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(&_tiles, &MapTileController::tileArrived, this, &MapViewWidget::tileArrived);
    _unavailable = new QLabel(unavailableText, this);
    _unavailable->setObjectName(QStringLiteral("mapUnavailable"));
    _unavailable->setProperty("themeRole", QStringLiteral("card"));
    _unavailable->setAttribute(Qt::WA_StyledBackground);
    _unavailable->setWordWrap(true);
    _unavailable->setAlignment(Qt::AlignCenter);
    _unavailable->setContentsMargins(12, 8, 12, 8);
    // The map under it still pans and zooms: the notice takes no mouse of its own.
    _unavailable->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(&_tiles, &MapTileController::reachabilityChanged, this,
            &MapViewWidget::showReachability);
    // Painting asks for the missing squares again.
    connect(&_tiles, &MapTileController::retryDue, this, qOverload<>(&QWidget::update));
    // The signal reports only later changes, so the present state is read once here.
    showReachability();
}

MapViewWidget::~MapViewWidget() = default;

// Longitude maps linearly to x, latitude through the Mercator logarithm to y, which grows
// southwards. At zoom 0, latitude 0 and longitude 0 give (128, 128).
QPointF MapViewWidget::worldPixel(const MapPosition& position, int zoom) {
    const double size = worldSize(zoom);
    // The clamp keeps the tangent and 1/cos below away from the poles, where they blow up.
    const double lat =
        std::clamp(position.latitude, -maxLatitude, maxLatitude) * std::numbers::pi / 180.0;
    const double x = (position.longitude + 180.0) / 360.0 * size;
    const double y =
        (1.0 - std::log(std::tan(lat) + 1.0 / std::cos(lat)) / std::numbers::pi) / 2.0 * size;
    return {x, y};
}

// The inverse of worldPixel, valid only with the same zoom. At zoom 0 the pixel (128, 128) makes n
// zero and returns latitude 0, longitude 0.
MapPosition MapViewWidget::positionAt(const QPointF& worldPixel, int zoom) {
    const double size = worldSize(zoom);
    const double lng = worldPixel.x() / size * 360.0 - 180.0;
    const double n = std::numbers::pi * (1.0 - 2.0 * worldPixel.y() / size);
    const double lat = std::atan(std::sinh(n)) * 180.0 / std::numbers::pi;
    return {lat, lng};
}

void MapViewWidget::moveCamera(const CameraPosition& position) {
    _camera = position;
    // Tiles exist for whole zoom levels only, so 15.6 becomes 16 and 20 is held at 16.
    _camera.zoom = std::clamp(std::round(position.zoom), minZoom, maxZoom);
    update();
    // The order matters to listeners that store the position on cameraMoved and act on it at
    // cameraIdle. Both are emitted even if the position is unchanged.
    Q_EMIT cameraMoved(_camera);
    Q_EMIT cameraIdle();
}

void MapViewWidget::tileArrived() {
    update();
}

void MapViewWidget::showReachability() {
    _unavailable->setVisible(_tiles.unreachable());
    placeNotice();
}

void MapViewWidget::placeNotice() {
    // At the foot of the map: the search box stands at its top and the pin in its middle.
    const int margin = 8;
    // Keeps 8 pixels free on each side and stops at 640: a map 300 wide gives 284, one 1000 wide
    // gives 640, centred at x 180.
    const int width = std::max(0, std::min(this->width() - 2 * margin, 640));
    // The wrapped text's height depends on the width; a result that is not positive means the
    // label gives none, and its size hint is used.
    const int wanted = _unavailable->heightForWidth(width);
    const int height = wanted > 0 ? wanted : _unavailable->sizeHint().height();
    _unavailable->setGeometry((this->width() - width) / 2, this->height() - margin - height, width,
                              height);
}

void MapViewWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeNotice();
}

void MapViewWidget::drawTile(QPainter& painter, const TileKey& key, const QPointF& at) {
    const QByteArray bytes = _tiles.tile(key);
    QPixmap picture;
    // A tile that is absent or cannot be decoded leaves the background fill showing and is not
    // counted as drawn.
    if (bytes.isEmpty() || !picture.loadFromData(bytes)) return;
    painter.drawPixmap(at, picture);
    ++_drawnTiles;
}

void MapViewWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Mid));
    const int zoom = static_cast<int>(_camera.zoom);
    const int count = 1 << zoom;
    const QPointF centre = worldPixel(_camera.target, zoom);
    // The world pixel under the widget's top left corner. With the centre at (256, 256) and a 400
    // by 300 widget it is (56, 106), so columns 0 to 1 and rows 0 to 1 are needed.
    const QPointF origin = centre - QPointF(width() / 2.0, height() / 2.0);
    // floor, not a plain cast: an origin of -10 must give column -1, while truncation would give 0
    // and leave a strip unpainted.
    const int firstX = static_cast<int>(std::floor(origin.x() / tileSize));
    const int firstY = static_cast<int>(std::floor(origin.y() / tileSize));
    const int lastX = static_cast<int>(std::floor((origin.x() + width()) / tileSize));
    const int lastY = static_cast<int>(std::floor((origin.y() + height()) / tileSize));
    _drawnTiles = 0;
    // Rows stop at the world's top and bottom edges, but columns run on past its sides because the
    // map repeats eastwards and westwards.
    for (int ty = std::max(firstY, 0); ty <= std::min(lastY, count - 1); ++ty)
        for (int tx = firstX; tx <= lastX; ++tx) {
            // Brings the column into 0 to count - 1, also for negatives: with 4 columns, -1
            // becomes 3. The unwrapped tx still decides where the tile is drawn.
            const int wrapped = ((tx % count) + count) % count;
            drawTile(painter, TileKey{zoom, wrapped, ty},
                     QPointF(tx * tileSize, ty * tileSize) - origin);
        }
    // The marker's tip stands on the picked position, the centre of the map.
    QFont icon = AppFonts::iconFont(markerSize);
    painter.setFont(icon);
    painter.setPen(palette().color(QPalette::Highlight));
    const QRect marker(width() / 2 - markerSize / 2, height() / 2 - markerSize, markerSize,
                       markerSize);
    painter.drawText(marker, Qt::AlignHCenter | Qt::AlignBottom, MaterialIcons::place);
}

void MapViewWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    _dragging = true;
    _lastDrag = event->position().toPoint();
    setCursor(Qt::ClosedHandCursor);
}

void MapViewWidget::mouseMoveEvent(QMouseEvent* event) {
    if (!_dragging) return QWidget::mouseMoveEvent(event);
    const QPoint now = event->position().toPoint();
    const QPoint delta = now - _lastDrag;
    _lastDrag = now;
    if (delta.isNull()) return;
    const int zoom = static_cast<int>(_camera.zoom);
    // The delta is subtracted so that the ground follows the cursor: dragging 30 pixels to the
    // right moves the centre 30 pixels west.
    _camera.target = positionAt(worldPixel(_camera.target, zoom) - QPointF(delta), zoom);
    update();
    Q_EMIT cameraMoved(_camera);
}

void MapViewWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (!_dragging || event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
    _dragging = false;
    setCursor(Qt::OpenHandCursor);
    // Also emitted after a press and release without movement, when no cameraMoved came before it.
    Q_EMIT cameraIdle();
}

void MapViewWidget::wheelEvent(QWheelEvent* event) {
    // A usual wheel notch reports 120, so a delta of 240 zooms by two levels.
    const int steps = event->angleDelta().y() / 120;
    if (steps == 0) return;
    const double zoom = std::clamp(_camera.zoom + steps, minZoom, maxZoom);
    // At either zoom limit nothing changes, so listeners hear nothing.
    if (zoom == _camera.zoom) return;
    _camera.zoom = zoom;
    update();
    Q_EMIT cameraMoved(_camera);
    Q_EMIT cameraIdle();
}
