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
#include "util/json.h"

namespace GetCacheTest {

namespace {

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
        QTest::newRow("settings") << AppConstants::pixConfigUri << true << false;
        QTest::newRow("settings with a query")
            << AppConstants::pixConfigUri + "?a=1" << false << false;
        QTest::newRow("polling") << AppConstants::currentOrdersUri << false << true;
        QTest::newRow("polling with a query")
            << AppConstants::currentOrdersUri + "?status=all" << false << true;
        QTest::newRow("polling below") << AppConstants::notificationsUri + "/3" << false << true;
        QTest::newRow("ordinary") << AppConstants::profileUri << false << false;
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
        cache.keep(AppConstants::pixConfigUri, answer(200, 1), cache.generation(), 0);
        cache.keep(AppConstants::currentOrdersUri, answer(200, 2), cache.generation(), 0);
        QVERIFY(!cache.fresh(AppConstants::pixConfigUri, 5'000));
        QVERIFY(!cache.fresh(AppConstants::currentOrdersUri, 5'000));
        // Offline, the settings answer still serves; a polling answer never does.
        QCOMPARE(cache.lastKnown(AppConstants::pixConfigUri)->body, Json({{"n", 1}}));
        QVERIFY(!cache.lastKnown(AppConstants::currentOrdersUri));
        QVERIFY(!cache.lastKnown(AppConstants::profileUri));
        // A write to it takes it away.
        cache.forgetAfterWrite(AppConstants::pixConfigUri);
        QVERIFY(!cache.lastKnown(AppConstants::pixConfigUri));
    }

    // A JSON answer is kept as its bytes and read again when served: what comes back is the
    // answer as it came, for a polling path and a settings path alike; a text answer is kept
    // whole.
    void aKeptAnswerIsServedAsItCame() {
        GetCache cache(1'000, 1'000);
        const QByteArray bytes = R"({"orders":[{"id":7,"name":"Pão de queijo"}],"total":1})";
        const QString type = QStringLiteral("application/json; charset=utf-8");
        Response json;
        json.statusCode = 200;
        json.statusText = QStringLiteral("OK");
        json.headers.append({QStringLiteral("Content-Type"), type});
        json.body = Json::parse(bytes.toStdString());
        json.setBodyBytes(bytes, type);
        Response text;
        text.statusCode = 200;
        text.body = Json("sem conteúdo");
        text.setBodyText(QStringLiteral("sem conteúdo"));
        cache.keep(AppConstants::currentOrdersUri, json, cache.generation(), 0);
        cache.keep(AppConstants::pixConfigUri, json, cache.generation(), 0);
        cache.keep(AppConstants::notificationsUri, text, cache.generation(), 0);
        for (const QString& path : {AppConstants::currentOrdersUri, AppConstants::pixConfigUri}) {
            const std::optional<Response> served = cache.fresh(path, 10);
            QVERIFY(served);
            QCOMPARE(served->body, json.body);
            QCOMPARE(served->statusCode, std::optional<int>(200));
            QCOMPARE(served->statusText, std::optional<QString>(QStringLiteral("OK")));
            QCOMPARE(served->header(QStringLiteral("content-type")), type);
            QCOMPARE(served->bodyText(), json.bodyText());
        }
        QCOMPARE(cache.lastKnown(AppConstants::pixConfigUri)->body, json.body);
        const std::optional<Response> servedText = cache.fresh(AppConstants::notificationsUri, 10);
        QVERIFY(servedText);
        QCOMPARE(servedText->body, Json("sem conteúdo"));
        QCOMPARE(servedText->bodyText(), std::optional<QString>(QStringLiteral("sem conteúdo")));
    }

    void aWriteToAnotherPathKeepsTheSettingsButNotThePolling() {
        GetCache cache(1'000, 1'000);
        cache.keep(AppConstants::pixConfigUri, answer(200, 1), cache.generation(), 0);
        cache.keep(AppConstants::currentOrdersUri, answer(200, 2), cache.generation(), 0);
        cache.forgetAfterWrite(AppConstants::profileUri);
        QVERIFY(cache.fresh(AppConstants::pixConfigUri, 10));
        QVERIFY(!cache.fresh(AppConstants::currentOrdersUri, 10));
    }

    // A poll asked before a write that was answered before the poll: its answer may show the
    // board before an order was moved, and is not served as fresh afterwards; a settings answer
    // of another path is kept as before.
    void aPollAskedBeforeAWriteIsNotKept() {
        GetCache cache(1'000, 1'000);
        const quint64 asked = cache.writes();
        cache.forgetAfterWrite(QStringLiteral("/api/v1/vendor/update-order-status"));
        QVERIFY(cache.writes() != asked);
        cache.keep(AppConstants::currentOrdersUri, answer(200, 1), cache.generation(), 0, asked);
        cache.keep(AppConstants::pixConfigUri, answer(200, 2), cache.generation(), 0, asked);
        QVERIFY(!cache.fresh(AppConstants::currentOrdersUri, 10));
        QVERIFY(cache.fresh(AppConstants::pixConfigUri, 10));
        cache.keep(AppConstants::currentOrdersUri, answer(200, 3), cache.generation(), 0,
                   cache.writes());
        QCOMPARE(cache.fresh(AppConstants::currentOrdersUri, 10)->body, Json({{"n", 3}}));
    }

    void anIdenticalGetJoinsTheOneInFlight() {
        GetCache cache(1'000, 1'000);
        Fetches fetches;
        auto a = startTask(
            cache.joinOrFetch(AppConstants::profileUri, true, fetches.next(answer(200, 1))));
        auto b = startTask(
            cache.joinOrFetch(AppConstants::profileUri, true, fetches.next(answer(200, 2))));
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
        auto before = startTask(
            cache.joinOrFetch(AppConstants::profileUri, true, fetches.next(answer(200, 1))));
        cache.forgetAfterWrite(QStringLiteral("/api/v1/vendor/profile-update"));
        QCOMPARE(cache.inFlight(), 0);
        auto after = startTask(
            cache.joinOrFetch(AppConstants::profileUri, true, fetches.next(answer(200, 2))));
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
        auto old = startTask(
            cache.joinOrFetch(AppConstants::profileUri, true, fetches.next(answer(200, 1))));
        cache.forgetAfterWrite(AppConstants::profileUri);
        auto newer = startTask(
            cache.joinOrFetch(AppConstants::profileUri, true, fetches.next(answer(200, 2))));
        // The old one ends while the newer one holds the same key.
        fetches.releaseOldest();
        QVERIFY(old.wait());
        QCOMPARE(cache.inFlight(), 1);
        auto joiner = startTask(
            cache.joinOrFetch(AppConstants::profileUri, true, fetches.next(answer(200, 3))));
        QCOMPARE(fetches.made, 2);
        fetches.releaseOldest();
        QVERIFY(newer.wait() && joiner.wait());
        QCOMPARE(joiner.result().body, Json({{"n", 2}}));
    }

    void aNewHeaderSetIsNeverJoinedToTheOldOne() {
        GetCache cache(1'000, 1'000);
        Fetches fetches;
        const quint64 before = cache.generation();
        auto old = startTask(
            cache.joinOrFetch(AppConstants::profileUri, true, fetches.next(answer(200, 1))));
        cache.startGeneration();
        QVERIFY(cache.generation() != before);
        auto fresh = startTask(
            cache.joinOrFetch(AppConstants::profileUri, true, fetches.next(answer(200, 2))));
        QCOMPARE(fetches.made, 2);
        fetches.releaseOldest();
        fetches.releaseOldest();
        QVERIFY(old.wait() && fresh.wait());
        // What the old one fetched is not kept under the new set.
        cache.keep(AppConstants::pixConfigUri, old.result(), before, 0);
        QVERIFY(!cache.fresh(AppConstants::pixConfigUri, 1));
    }

    void aFetchThatThrowsReachesEveryoneAndIsForgotten() {
        GetCache cache(1'000, 1'000);
        Fetches fetches;
        auto a = startTask(
            cache.joinOrFetch(AppConstants::profileUri, true, fetches.next(answer(200, 1), true)));
        auto b = startTask(
            cache.joinOrFetch(AppConstants::profileUri, true, fetches.next(answer(200, 2))));
        fetches.releaseOldest();
        QVERIFY(a.wait() && b.wait());
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, a.result());
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, b.result());
        QCOMPARE(cache.inFlight(), 0);
    }
};

}  // namespace GetCacheTest

QTEST_GUILESS_MAIN(GetCacheTest::TestGetCache)
#include "tst_get_cache.moc"
