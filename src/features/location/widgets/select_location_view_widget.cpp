/*
 * Lays out the zone picker above a map and passes the map's resting position to the controller.
 * Camera moves are only stored in _cameraPosition; the idle signal starts the controller's check.
 * The small view opens a search dialog and a full-screen page holding a second view of this class,
 * which drives the small map through its MapCamera handle. The map exists only once the controller
 * holds a non-empty zone list, so _map may be null.
 */
#include "features/location/widgets/select_location_view_widget.h"

#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/custom_button_widget.h"
#include "features/location/controllers/location_controller.h"
#include "features/location/widgets/location_search_dialog_widget.h"
#include "features/location/widgets/map_view_widget.h"
#include "features/location/widgets/zone_selection_widget.h"
#include "helper/alerts/snackbar.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "interface/server_config.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/messages.h"

struct SelectLocationFlow final {
    static QCoro::Task<> search(QPointer<SelectLocationViewWidget> view) {
        // Everything needed from the view is read before the wait; afterwards the view may be gone
        // and has to be checked again.
        QPointer<MapCamera> handle = view->_map ? view->_map->handle() : QPointer<MapCamera>();
        const std::optional<MapPosition> picked =
            co_await LocationSearchDialogWidget::show(&view->_controller, handle);
        // Only the stored position is set here, and no camera is moved. Leaving the dialog without
        // a pick keeps the earlier one.
        if (view && picked)
            view->_cameraPosition =
                CameraPosition{*picked, SelectLocationViewWidget::defaultZoom, 0, 0};
    }
};

namespace {

// The full-screen page: the app bar over the big map.
QWidget* fullScreenPage(LocationController& controller, MapTileController& tiles,
                        QPointer<MapCamera> smallMap) {
    // Built without a parent, so whoever receives the returned page must take charge of it. The
    // widgets inside belong to the page.
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("fullScreenLocationPage"));
    page->setProperty("themeRole", QStringLiteral("scaffold"));
    page->setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new CustomAppBarWidget(
        Messages::text(QStringLiteral("set_your_store_location")), true, {}, nullptr, page));
    column->addWidget(new SelectLocationViewWidget(controller, tiles, false, smallMap, page), 1);
    return page;
}

}  // namespace

SelectLocationViewWidget::SelectLocationViewWidget(LocationController& controller,
                                                   MapTileController& tiles, bool fromView,
                                                   QPointer<MapCamera> mapController,
                                                   QWidget* parent)
    : QWidget(parent),
      _controller(controller),
      _tiles(tiles),
      _fromView(fromView),
      _mapController(std::move(mapController)) {
    setObjectName(fromView ? QStringLiteral("smallLocationView")
                           : QStringLiteral("fullScreenLocationView"));
    _column = new QVBoxLayout(this);
    const int padding = fromView ? 0 : 10;
    _column->setContentsMargins(padding, padding, padding, padding);
    _column->setSpacing(0);
    _zones = new ZoneSelectionWidget(_controller, ZoneSelectionWidget::itemsOf(_controller), this);
    _column->addWidget(_zones);
    _column->addSpacing(25);
    // Runs before the button is added, so that the map stands above it. Without zones it adds
    // nothing, and refresh() inserts the map later.
    buildMap();
    if (!fromView) {
        _column->addSpacing(10);
        auto* set = new CustomButtonWidget(
            Messages::text(QStringLiteral("set_location")), [this] { setLocation(); }, this);
        set->setObjectName(QStringLiteral("setLocationButton"));
        _column->addWidget(set);
    }
    _column->addStretch(1);
    // Connected before the reload below, so that changes it reports reach refresh().
    connect(&_controller, &Controller::changed, this, &SelectLocationViewWidget::refresh);
    // Opening reloads a list already held, which clears the pick of an earlier visit.
    if (_controller.zoneList()) runDetached(_controller.getZoneList(), QStringLiteral("zone list"));
    // The map's creation checks the default location at once.
    if (_map)
        runDetached(_controller.setLocation(_map->camera().target), QStringLiteral("map position"));
}

SelectLocationViewWidget::~SelectLocationViewWidget() = default;

// Falls back to a default MapPosition without a configured location, and to 0 for a coordinate
// that is absent or does not parse as a number.
MapPosition SelectLocationViewWidget::defaultLocation() {
    const ConfigModel* config = ServerConfig::current();
    if (!config || !config->defaultLocation) return {};
    return {config->defaultLocation->lat.value_or(QStringLiteral("0")).toDouble(),
            config->defaultLocation->lng.value_or(QStringLiteral("0")).toDouble()};
}

void SelectLocationViewWidget::buildMap() {
    // _map and _mapFrame stay null here, which is why the other methods test _map before using it.
    if (!_controller.zoneList() || _controller.zoneList()->isEmpty()) return;
    _mapFrame = new QFrame(this);
    _mapFrame->setObjectName(QStringLiteral("mapFrame"));
    _mapFrame->setStyleSheet(
        QStringLiteral("#mapFrame { border: 1px solid palette(highlight); border-radius: 10px; }"));
    auto* frameLayout = new QVBoxLayout(_mapFrame);
    frameLayout->setContentsMargins(1, 1, 1, 1);
    _map =
        new MapViewWidget(_tiles, CameraPosition{defaultLocation(), defaultZoom, 0, 0}, _mapFrame);
    frameLayout->addWidget(_map);
    const QScreen* screen = QGuiApplication::primaryScreen();
    // A window no more than 200 pixels high is passed over for the screen's available height, or
    // 800 without a screen. The full view's map takes 55 percent of the result: 550 of 1000.
    const int windowHeight = window() && window()->height() > 200 ? window()->height()
                             : screen                             ? screen->availableSize().height()
                                                                  : 800;
    _mapFrame->setFixedHeight(_fromView ? smallMapHeight : windowHeight * 55 / 100);
    // The map emits nothing while it is built, so _cameraPosition stays empty until the first real
    // move or a search pick.
    connect(_map, &MapViewWidget::cameraMoved, this, &SelectLocationViewWidget::onCameraMoved);
    connect(_map, &MapViewWidget::cameraIdle, this, &SelectLocationViewWidget::onCameraIdle);
    if (_fromView) {
        // A child of the map rather than of the layout, so it floats over the tiles and takes its
        // own clicks.
        auto* search = new QPushButton(Messages::text(QStringLiteral("search")), _map);
        search->setObjectName(QStringLiteral("mapSearchBox"));
        search->setProperty("themeRole", QStringLiteral("card"));
        search->setGeometry(10, 10, 200, 30);
        connect(search, &QPushButton::clicked, this, &SelectLocationViewWidget::openSearch);
        auto* full = new QPushButton(MaterialIcons::fullscreen, _map);
        full->setObjectName(QStringLiteral("mapFullScreenButton"));
        full->setFont(AppFonts::iconFont(22));
        full->setFixedSize(30, 30);
        full->setStyleSheet(
            QStringLiteral("QPushButton { background: white; color: black; border: none; }"));
        connect(full, &QPushButton::clicked, this, &SelectLocationViewWidget::openFullScreen);
        _fullScreenButton = full;
        // The full-screen button is in no layout, so the map's resize events are watched to place
        // it.
        _map->installEventFilter(this);
    }
    _column->addWidget(_mapFrame);
}

// The offset of 40 is the button's 30 plus a 10 pixel gap: on a map 400 wide it stands at x 360.
// The event is only observed, and the map still receives it.
bool SelectLocationViewWidget::eventFilter(QObject* watched, QEvent* event) {
    // The full-screen button keeps to the map's top right corner whatever its width.
    if (watched == _map && event->type() == QEvent::Resize && _fullScreenButton)
        _fullScreenButton->move(_map->width() - 40, 10);
    return QWidget::eventFilter(watched, event);
}

void SelectLocationViewWidget::refresh() {
    _zones->setItems(ZoneSelectionWidget::itemsOf(_controller));
    const bool wantsMap = _controller.zoneList() && !_controller.zoneList()->isEmpty();
    // The map is built at most once, and it stays if the zone list later becomes empty.
    if (wantsMap && !_map) {
        // The map comes when the zones do; it takes its place under the zone row.
        const int at = _column->indexOf(_zones) + 2;
        buildMap();
        // buildMap has appended the frame at the column's end, behind the stretch; inserting it
        // again moves it to its proper place.
        _column->insertWidget(at, _mapFrame);
        runDetached(_controller.setLocation(_map->camera().target), QStringLiteral("map position"));
    }
}

void SelectLocationViewWidget::onCameraMoved(const CameraPosition& position) {
    // A drag reports many moves, so nothing is checked here; that waits for onCameraIdle.
    _cameraPosition = position;
}

void SelectLocationViewWidget::onCameraIdle() {
    // A click on the map without dragging reports idle with no move before it, so there may be no
    // position yet.
    if (!_cameraPosition) return;
    runDetached(_controller.setLocation(_cameraPosition->target), QStringLiteral("map position"));
    // Moving the small map makes it emit its own signals, so the small view stores and checks the
    // position too. It goes no further, as that view has _fromView set.
    if (!_fromView && _mapController) _mapController->moveCamera(*_cameraPosition);
}

void SelectLocationViewWidget::openSearch() {
    runDetached(SelectLocationFlow::search(this), QStringLiteral("location search"));
}

void SelectLocationViewWidget::openFullScreen() {
    LocationController* controller = &_controller;
    MapTileController* tiles = &_tiles;
    QPointer<MapCamera> handle = _map ? _map->handle() : QPointer<MapCamera>();
    // The lambda captures nothing and takes its values as parameters, because those are copied
    // into the coroutine's frame. Captures would live in the temporary closure, which is gone by
    // the time a suspended coroutine resumes.
    runDetached(
        [](LocationController* c, MapTileController* t, QPointer<MapCamera> h) -> QCoro::Task<> {
            QCoro::Task<QVariant> shown = Navigation::showView(
                ViewKind::page, [c, t, h] { return fullScreenPage(*c, *t, h); });
            co_await std::move(shown);
        }(controller, tiles, handle),
        QStringLiteral("full-screen map"));
}

void SelectLocationViewWidget::setLocation() {
    // Without a small map to update or a position chosen by a move, the page stays open and shows
    // the message; the untouched default location does not count as a choice.
    if (!_mapController || !_cameraPosition) {
        showCustomSnackBar(
            Messages::text(QStringLiteral("please_setup_the_marker_in_your_required_location")));
        return;
    }
    // Hands the position to the small map before this page is left.
    _mapController->moveCamera(*_cameraPosition);
    Navigation::back();
}
