/*
 * Passes tile requests to the repository and turns its arrival and failure signals into one
 * reachability state. A failure starts a repeating timer whose retryDue signal asks the views to
 * request again, and the first arrival stops it.
 */
#include "features/location/controllers/map_tile_controller.h"

#include <QTimer>

#include "features/location/domain/repositories/map_tile_repository.h"

MapTileController::MapTileController(MapTileRepository& repository,
                                     MapTileControllerOptions options, QObject* parent)
    : Controller(parent), _repository(repository), _options(options), _retry(new QTimer(this)) {
    _retry->setInterval(_options.retryMs);
    connect(_retry, &QTimer::timeout, this, &MapTileController::retryDue);
    connect(&_repository, &MapTileRepository::tileArrived, this, [this](const TileKey& key) {
        setUnreachable(false);
        Q_EMIT tileArrived(key);
    });
    connect(&_repository, &MapTileRepository::tileFailed, this,
            [this](const TileKey&) { setUnreachable(true); });
}

MapTileController::~MapTileController() = default;

QByteArray MapTileController::tile(const TileKey& key) {
    return _repository.tile(key);
}

void MapTileController::setUnreachable(bool unreachable) {
    if (unreachable) {
        // Restarting a running timer would reset its countdown, so a steady run of failures could
        // keep retryDue from ever firing.
        if (!_retry->isActive()) _retry->start();
    } else {
        _retry->stop();
    }
    // Ten failures in a row therefore announce the change once.
    if (unreachable == _unreachable) return;
    _unreachable = unreachable;
    Q_EMIT reachabilityChanged();
    notify();
}
