/*
 * Looks for a map picture in memory, then on disk, then on the tile server. A network fetch
 * returns nothing at first; finished() later stores the picture and signals its arrival, or
 * signals the failure. The set of pending keys links the two halves, so a square has at most one
 * fetch running.
 */
#include "features/location/domain/repositories/map_tile_repository.h"

#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>

#include "util/app_version.h"
#include "util/preferences_store.h"

namespace {

// Enough squares for a full-screen map at two zoom levels; older ones are read again from disk.
constexpr qsizetype memoryTiles = 256;

}  // namespace

// Zoom, column and row get separate bit ranges, so keys such as 5/1/2 and 5/2/1 mix to different
// numbers before hashing. Column and row stay below 2^24 at zoom levels up to 24, which keeps the
// ranges apart.
size_t qHash(const TileKey& key, size_t seed) noexcept {
    return ::qHash((quint64(key.zoom) << 48) ^ (quint64(key.x) << 24) ^ quint64(key.y), seed);
}

MapTileRepository::MapTileRepository(PreferencesStore& store, QString cacheDir, QObject* parent)
    : QObject(parent),
      _store(store),
      _cacheDir(std::move(cacheDir)),
      _network(std::make_unique<QNetworkAccessManager>()) {}

MapTileRepository::~MapTileRepository() = default;

QString MapTileRepository::serverTemplate() const {
    // A stored value of only spaces counts as unset after trimming, and the default is used.
    const QString stored = _store.getString(serverKey).value_or(QString()).trimmed();
    return stored.isEmpty() ? defaultServer : stored;
}

QString MapTileRepository::cachePath(const TileKey& key) const {
    return QStringLiteral("%1/%2/%3/%4.png").arg(_cacheDir).arg(key.zoom).arg(key.x).arg(key.y);
}

QByteArray MapTileRepository::tile(const TileKey& key) {
    if (const auto it = _memory.constFind(key); it != _memory.constEnd()) return *it;
    QFile cached(cachePath(key));
    if (cached.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = cached.readAll();
        // The whole memory store is emptied at the limit instead of tracking which entry is
        // oldest.
        if (_memory.size() >= memoryTiles) _memory.clear();
        _memory.insert(key, bytes);
        return bytes;
    }
    // Views may ask for the same square on each repaint; while its fetch runs they get nothing and
    // no second request starts.
    if (_pending.contains(key)) return {};
    _pending.insert(key);
    QString address = serverTemplate();
    // For zoom 3, column 4, row 2, the ending "{z}/{x}/{y}.png" becomes "3/4/2.png".
    address.replace(QStringLiteral("{z}"), QString::number(key.zoom))
        .replace(QStringLiteral("{x}"), QString::number(key.x))
        .replace(QStringLiteral("{y}"), QString::number(key.y));
    QNetworkRequest request{QUrl(address)};
    // Public tile servers refuse requests that do not say which program asks.
    request.setHeader(QNetworkRequest::UserAgentHeader,
                      QStringLiteral("QuellixPDV/") + runningAppVersion());
    request.setTransferTimeout(15'000);
    QNetworkReply* reply = _network->get(request);
    connect(reply, &QNetworkReply::finished, this, [this, reply, key] { finished(reply, key); });
    return {};
}

void MapTileRepository::finished(QNetworkReply* reply, TileKey key) {
    // Deletion waits for the event loop, since the reply is still emitting its signal and is read
    // below.
    reply->deleteLater();
    // Removed before either signal, so that after a failure the next call to tile() can start a
    // new fetch.
    _pending.remove(key);
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray bytes = reply->readAll();
    if (reply->error() != QNetworkReply::NoError || status != 200 || bytes.isEmpty()) {
        Q_EMIT tileFailed(key);
        return;
    }
    const QString path = cachePath(key);
    // QSaveFile does not create missing folders, so the zoom and column folders must exist first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    // The bytes go to a temporary file that commit() renames, so a partly written picture never
    // appears under the final name. If saving fails, the picture is still kept in memory and
    // announced.
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size()) file.commit();
    if (_memory.size() >= memoryTiles) _memory.clear();
    _memory.insert(key, bytes);
    Q_EMIT tileArrived(key);
}
