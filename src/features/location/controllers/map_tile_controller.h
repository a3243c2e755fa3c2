#pragma once

#include <QByteArray>

#include "common/controller.h"
#include "features/location/domain/repositories/map_tile_repository.h"

// What the map views draw with: the tile pictures, as they arrive.
class MapTileController final : public Controller {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MapTileController)

public:
    explicit MapTileController(MapTileRepository& repository, QObject* parent = nullptr)
        : Controller(parent), _repository(repository) {
        connect(&_repository, &MapTileRepository::tileArrived, this, &MapTileController::tileArrived);
    }
    ~MapTileController() override = default;

    // The encoded picture when it is here; otherwise tileArrived follows once it is.
    QByteArray tile(const TileKey& key) { return _repository.tile(key); }

Q_SIGNALS:
    void tileArrived(const TileKey& key);

private:
    MapTileRepository& _repository;
};
