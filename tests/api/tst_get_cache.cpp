// The GET caches alone. tst_api_client shows the ages, the paths and the header change through
// real requests; these cases pin down the table of GETs in flight at moments a real exchange
// cannot hold still: a write in the middle of a GET, an old GET ending after a newer one took
// its place, a fetch that throws.

#include <QtTest>

#include <QFuture>
#include <QPromise>

#include <memory>
#include <stdexcept>

#include <qcoro/qcorofuture.h>

#include "api/get_cache.h"
#include "support/task_runner.h"
#include "util/app_constants.h"

namespace {

const QString pixConfig = AppConstants::pixConfigUri;
const QString currentOrders = AppConstants::currentOrdersUri;
const QString profile = AppConstants::profileUri;

Response answer(int status, int n) {
    Response r;
    r.statusCode = status;
    r.body = Json{{"n", n}};
    return r;
}

// A fetch the test ends when it wants, counting how many were made.
class Fetches final {
public:
    std::function<QCoro::Task<Response>()> next(Response response, bool throws = false) {
        return [this, response, throws] {
            ++made;
            auto gate = std::make_shared<QPromise<void>>();
            gate->start();
            _gates.append(gate);
            return held(gate->future(), response, throws);
        };
    }
    // Ends the oldest fetch still held.
    void releaseOldest() {
        auto gate = _gates.takeFirst();
        gate->finish();
    }
    int made = 0;

private:
    static QCoro::Task<Response> held(QFuture<void> gate, Response response, bool throws) {
        co_await gate;
        if (throws) throw std::runtime_error("fetch failed");
        co_return response;
    }
    QList<std::shared_ptr<QPromise<void>>> _gates;
};

}  // namespace

class TestGetCache : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pathKinds_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("settings");
        QTest::addColumn<bool>("polling");
        QTest::newRow("settings") << pixConfig << true << false;
        QTest::newRow("settings with a query") << pixConfig + "?a=1" << false << false;
        QTest::newRow("polling") << currentOrders << false << true;
        QTest::newRow("polling with a query") << currentOrders + "?status=all" << false << true;
        QTest::newRow("polling below") << AppConstants::notificationsUri + "/3" << false << true;
        QTest::newRow("ordinary") << profile << false << false;
    }
    void pathKinds() {
        QFETCH(QString, path);
        QFETCH(bool, settings);
        QFETCH(bool, polling);
        QCOMPARE(GetCache::isSettingsPath(path), settings);
        QCOMPARE(GetCache::isPollingPath(path), polling);
    }

    void onlyASettingsAnswerOutlivesItsAge() {
        GetCache cache(1'000, 100);
        cache.keep(pixConfig, answer(200, 1), cache.generation(), 0);
        cache.keep(currentOrders, answer(200, 2), cache.generation(), 0);
        QVERIFY(!cache.fresh(pixConfig, 5'000));
        QVERIFY(!cache.fresh(currentOrders, 5'000));
        // Offline, the settings answer still serves; a polling answer never does.
        QCOMPARE(cache.lastKnown(pixConfig)->body, Json({{"n", 1}}));
        QVERIFY(!cache.lastKnown(currentOrders));
        QVERIFY(!cache.lastKnown(profile));
        // A write to it takes it away.
        cache.forgetAfterWrite(pixConfig);
        QVERIFY(!cache.lastKnown(pixConfig));
    }

    void aWriteToAnotherPathKeepsTheSettingsButNotThePolling() {
        GetCache cache(1'000, 1'000);
        cache.keep(pixConfig, answer(200, 1), cache.generation(), 0);
        cache.keep(currentOrders, answer(200, 2), cache.generation(), 0);
        cache.forgetAfterWrite(profile);
        QVERIFY(cache.fresh(pixConfig, 10));
        QVERIFY(!cache.fresh(currentOrders, 10));
    }

    void anIdenticalGetJoinsTheOneInFlight() {
        GetCache cache(1'000, 1'000);
        Fetches fetches;
        auto a = startTask(cache.joinOrFetch(profile, true, fetches.next(answer(200, 1))));
        auto b = startTask(cache.joinOrFetch(profile, true, fetches.next(answer(200, 2))));
        QCOMPARE(fetches.made, 1);
        QCOMPARE(cache.inFlight(), 1);
        fetches.releaseOldest();
        QVERIFY(a.wait() && b.wait());
        QCOMPARE(b.result().body, Json({{"n", 1}}));
        QCOMPARE(cache.inFlight(), 0);
    }

    void aWriteMeanwhileMakesTheNextGetFetchAnew() {
        GetCache cache(1'000, 1'000);
        Fetches fetches;
        auto before = startTask(cache.joinOrFetch(profile, true, fetches.next(answer(200, 1))));
        cache.forgetAfterWrite(QStringLiteral("/api/v1/vendor/profile-update"));
        QCOMPARE(cache.inFlight(), 0);
        auto after = startTask(cache.joinOrFetch(profile, true, fetches.next(answer(200, 2))));
        QCOMPARE(fetches.made, 2);
        fetches.releaseOldest();
        fetches.releaseOldest();
        QVERIFY(before.wait() && after.wait());
        QCOMPARE(before.result().body, Json({{"n", 1}}));
        QCOMPARE(after.result().body, Json({{"n", 2}}));
    }

    void anOldGetEndingLeavesTheNewerOneJoinable() {
        GetCache cache(1'000, 1'000);
        Fetches fetches;
        auto old = startTask(cache.joinOrFetch(profile, true, fetches.next(answer(200, 1))));
        cache.forgetAfterWrite(profile);
        auto newer = startTask(cache.joinOrFetch(profile, true, fetches.next(answer(200, 2))));
        // The old one ends while the newer one holds the same key.
        fetches.releaseOldest();
        QVERIFY(old.wait());
        QCOMPARE(cache.inFlight(), 1);
        auto joiner = startTask(cache.joinOrFetch(profile, true, fetches.next(answer(200, 3))));
        QCOMPARE(fetches.made, 2);
        fetches.releaseOldest();
        QVERIFY(newer.wait() && joiner.wait());
        QCOMPARE(joiner.result().body, Json({{"n", 2}}));
    }

    void aNewHeaderSetIsNeverJoinedToTheOldOne() {
        GetCache cache(1'000, 1'000);
        Fetches fetches;
        const quint64 before = cache.generation();
        auto old = startTask(cache.joinOrFetch(profile, true, fetches.next(answer(200, 1))));
        cache.startGeneration();
        QVERIFY(cache.generation() != before);
        auto fresh = startTask(cache.joinOrFetch(profile, true, fetches.next(answer(200, 2))));
        QCOMPARE(fetches.made, 2);
        fetches.releaseOldest();
        fetches.releaseOldest();
        QVERIFY(old.wait() && fresh.wait());
        // What the old one fetched is not kept under the new set.
        cache.keep(pixConfig, old.result(), before, 0);
        QVERIFY(!cache.fresh(pixConfig, 1));
    }

    void aFetchThatThrowsReachesEveryoneAndIsForgotten() {
        GetCache cache(1'000, 1'000);
        Fetches fetches;
        auto a = startTask(cache.joinOrFetch(profile, true, fetches.next(answer(200, 1), true)));
        auto b = startTask(cache.joinOrFetch(profile, true, fetches.next(answer(200, 2))));
        fetches.releaseOldest();
        QVERIFY(a.wait() && b.wait());
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, a.result());
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, b.result());
        QCOMPARE(cache.inFlight(), 0);
    }
};

QTEST_GUILESS_MAIN(TestGetCache)
#include "tst_get_cache.moc"
