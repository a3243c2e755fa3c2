#pragma once

#include <QByteArray>

#include "common/controller.h"
#include "features/location/domain/models/tile_key.h"

class MapTileRepository;

// What the map views draw with: the tile pictures, as they arrive.
class MapTileController final : public Controller {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MapTileController)

public:
    explicit MapTileController(MapTileRepository& repository, QObject* parent = nullptr);
    ~MapTileController() override;

    // The encoded picture when it is here; otherwise tileArrived follows once it is.
    QByteArray tile(const TileKey& key);

Q_SIGNALS:
    void tileArrived(const TileKey& key);

private:
    MapTileRepository& _repository;
};
