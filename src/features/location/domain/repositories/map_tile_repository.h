#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

#include <memory>

#include "features/location/domain/models/tile_key.h"

class PreferencesStore;
class QNetworkAccessManager;
class QNetworkReply;

// The map's pictures, fetched from a tile server whose address template ("{z}", "{x}", "{y}") is
// a setting, and kept on disk so a picture is fetched once. A fetch that fails is tried again
// the next time the square is asked for, and is reported, so the map can say it has none.
class MapTileRepository final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MapTileRepository)

public:
    // The public server asked when the setting holds none.
    static inline const QString defaultServer =
        QStringLiteral("https://tile.openstreetmap.org/{z}/{x}/{y}.png");
    static inline const QString serverKey = QStringLiteral("map_tile_server");

    // cacheDir: where the pictures are kept (the user's cache folder in the program).
    MapTileRepository(PreferencesStore& store, QString cacheDir, QObject* parent = nullptr);
    ~MapTileRepository() override;

    QString serverTemplate() const;
    // The picture's encoded bytes when they are here; otherwise starts its fetch and answers
    // nothing, and tileArrived follows.
    QByteArray tile(const TileKey& key);

Q_SIGNALS:
    void tileArrived(const TileKey& key);
    // The fetch of a square gave no picture: no connection, a proxy in the way, a refusal.
    void tileFailed(const TileKey& key);

private:
    QString cachePath(const TileKey& key) const;
    void finished(QNetworkReply* reply, TileKey key);

    PreferencesStore& _store;
    QString _cacheDir;
    std::unique_ptr<QNetworkAccessManager> _network;
    QHash<TileKey, QByteArray> _memory;
    QSet<TileKey> _pending;
};
