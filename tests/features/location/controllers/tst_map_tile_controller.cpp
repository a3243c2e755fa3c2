#include <QtTest>

#include <QSignalSpy>
#include <QTemporaryDir>

#include "features/location/controllers/map_tile_controller.h"
#include "features/location/domain/repositories/map_tile_repository.h"
#include "support/held_port.h"
#include "support/tile_server_double.h"
#include "util/preferences_store.h"

namespace MapTileControllerTest {

// The map's pictures when the tile server cannot be reached: the controller says so, asks again
// in the background, and says it no more once pictures come.
class TestMapTileController final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void anUnreachableServerIsSaidAndTriedAgain() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        PreferencesStore store(dir.filePath(QStringLiteral("prefs.ini")));
        const HeldPort refused;
        QVERIFY(refused.port() != 0);
        store.setString(
            MapTileRepository::serverKey,
            QStringLiteral("http://127.0.0.1:%1/tiles/{z}/{x}/{y}.png").arg(refused.port()));
        MapTileRepository repository(store, dir.filePath(QStringLiteral("tiles")));
        MapTileControllerOptions options;
        options.retryMs = 50;
        MapTileController tiles(repository, options);
        QSignalSpy retries(&tiles, &MapTileController::retryDue);
        const TileKey key{3, 2, 4};

        QVERIFY(!tiles.unreachable());
        QVERIFY(tiles.tile(key).isEmpty());
        QTRY_VERIFY(tiles.unreachable());
        // Kept trying while it stays so: each turn asks for the square again.
        QTRY_VERIFY(retries.size() >= 2);
        QVERIFY(tiles.tile(key).isEmpty());
        QVERIFY(tiles.unreachable());

        // The connection comes back: the next try brings the picture and the notice goes.
        TileServerDouble server;
        QVERIFY(server.ready());
        store.setString(MapTileRepository::serverKey, server.urlTemplate());
        QSignalSpy arrived(&tiles, &MapTileController::tileArrived);
        QTRY_VERIFY(!tiles.tile(key).isEmpty() || !arrived.isEmpty());
        QTRY_VERIFY(!tiles.unreachable());
        QVERIFY(!tiles.tile(key).isEmpty());
        const int settled = int(retries.size());
        QTest::qWait(4 * options.retryMs);
        QCOMPARE(int(retries.size()), settled);
    }
};

}  // namespace MapTileControllerTest

QTEST_MAIN(MapTileControllerTest::TestMapTileController)
#include "tst_map_tile_controller.moc"
