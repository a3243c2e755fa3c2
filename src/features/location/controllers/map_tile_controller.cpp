#include "features/location/controllers/map_tile_controller.h"

#include "features/location/domain/repositories/map_tile_repository.h"

MapTileController::MapTileController(MapTileRepository& repository, QObject* parent)
    : Controller(parent), _repository(repository) {
    connect(&_repository, &MapTileRepository::tileArrived, this, &MapTileController::tileArrived);
}

MapTileController::~MapTileController() = default;

QByteArray MapTileController::tile(const TileKey& key) {
    return _repository.tile(key);
}
