#pragma once

#include <QByteArray>

#include "common/controller.h"
#include "features/location/domain/models/tile_key.h"

class MapTileRepository;
class QTimer;

struct MapTileControllerOptions final {
    // While the tile server cannot be reached, the map asks again this often.
    int retryMs = 15'000;
};

// What the map views draw with: the tile pictures, as they arrive. Knows when the tile server
// cannot be reached (no internet, a proxy in the way), so the map can say so instead of staying
// a blank box, and has the map ask again in the background until pictures come.
class MapTileController final : public Controller {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MapTileController)

public:
    explicit MapTileController(MapTileRepository& repository, MapTileControllerOptions options = {},
                               QObject* parent = nullptr);
    ~MapTileController() override;

    // The encoded picture when it is here; otherwise tileArrived follows once it is.
    QByteArray tile(const TileKey& key);
    // The last fetch failed and no picture has come since.
    bool unreachable() const { return _unreachable; }

Q_SIGNALS:
    void tileArrived(const TileKey& key);
    // unreachable() changed.
    void reachabilityChanged();
    // Time to ask for the missing squares again.
    void retryDue();

private:
    void setUnreachable(bool unreachable);

    MapTileRepository& _repository;
    MapTileControllerOptions _options;
    QTimer* _retry = nullptr;
    bool _unreachable = false;
};
