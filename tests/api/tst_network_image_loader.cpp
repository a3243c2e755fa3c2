#include <QtTest>

#include <QBuffer>
#include <QImage>

#include "api/network_image_loader.h"
#include "support/backend_double.h"
#include "support/task_runner.h"
#include "util/clock.h"
#include "util/json.h"

namespace NetworkImageLoaderTest {

namespace {

QByteArray pngOf(QSize size, QColor color) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

}  // namespace

class TestNetworkImageLoader final : public QObject {
    Q_OBJECT

    std::unique_ptr<BackendDouble> _backend;

    QString address(const QString& path) const { return _backend->baseUrl() + path; }

private Q_SLOTS:
    void init() {
        _backend = std::make_unique<BackendDouble>();
        QVERIFY(_backend->listen());
        _backend->respond("GET", "/storage/product/1.png",
                          ScriptedResponse::text(200, pngOf({40, 30}, Qt::red), "image/png"));
        _backend->respond("GET", "/storage/product/missing.png",
                          ScriptedResponse::json(404, Json::object()));
        _backend->respond("GET", "/storage/product/page.png",
                          ScriptedResponse::text(200, "<html>no picture</html>", "text/html"));
    }
    void cleanup() { _backend.reset(); }

    void aPictureIsDecodedAndKept() {
        NetworkImageLoader loader;
        const QImage image = awaitTask(loader.load(address("/storage/product/1.png")));
        QCOMPARE(image.size(), QSize(40, 30));
        QCOMPARE(image.pixelColor(5, 5), QColor(Qt::red));
        QCOMPARE(loader.cached(address("/storage/product/1.png")).size(), QSize(40, 30));
        // The second control that shows it asks nobody.
        const QImage again = awaitTask(loader.load(address("/storage/product/1.png")));
        QCOMPARE(again.size(), QSize(40, 30));
        QCOMPARE(_backend->requestCount("/storage/product/1.png"), 1);
        // A picture goes without the REST client's token.
        const RecordedRequest request = _backend->requestsTo("/storage/product/1.png").first();
        QVERIFY(request.header("Authorization").isEmpty());
    }

    void controlsAskingAtOnceShareOneRequest() {
        _backend->respond("GET", "/storage/product/slow.png",
                          ScriptedResponse::text(200, pngOf({8, 8}, Qt::blue), "image/png").held());
        NetworkImageLoader loader;
        auto first = startTask(loader.load(address("/storage/product/slow.png")));
        auto second = startTask(loader.load(address("/storage/product/slow.png")));
        QTRY_COMPARE(_backend->heldCount(), 1);
        _backend->releaseHeld();
        QVERIFY(first.wait());
        QVERIFY(second.wait());
        QCOMPARE(first.result().size(), QSize(8, 8));
        QCOMPARE(second.result().size(), QSize(8, 8));
        QCOMPARE(_backend->requestCount("/storage/product/slow.png"), 1);
    }

    // What the failure says decides whether the address is asked again in this run: an answer
    // that says the address holds no picture is final; a passing trouble waits, then is retried.
    void failuresAreRememberedByKind_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<qint64>("maxBytes");
        QTest::addColumn<bool>("retried");
        QTest::newRow("not found") << "/storage/product/missing.png" << qint64(1 << 20) << false;
        QTest::newRow("forbidden") << "/storage/product/forbidden.png" << qint64(1 << 20) << false;
        QTest::newRow("not a picture") << "/storage/product/page.png" << qint64(1 << 20) << false;
        QTest::newRow("too large") << "/storage/product/1.png" << qint64(50) << false;
        QTest::newRow("server trouble") << "/storage/product/broken.png" << qint64(1 << 20) << true;
        QTest::newRow("throttled") << "/storage/product/busy.png" << qint64(1 << 20) << true;
        QTest::newRow("cut off") << "/storage/product/cut.png" << qint64(1 << 20) << true;
    }
    void failuresAreRememberedByKind() {
        QFETCH(QString, path);
        QFETCH(qint64, maxBytes);
        QFETCH(bool, retried);
        _backend->respond("GET", "/storage/product/forbidden.png",
                          ScriptedResponse::json(403, Json::object()));
        _backend->respond("GET", "/storage/product/broken.png",
                          ScriptedResponse::json(503, Json::object()));
        _backend->respond("GET", "/storage/product/busy.png",
                          ScriptedResponse::json(429, Json::object()));
        _backend->respond("GET", "/storage/product/cut.png", ScriptedResponse::dropped());
        Clock::set(QDateTime(QDate(2026, 3, 2), QTime(12, 0)));
        NetworkImageLoaderOptions options;
        options.maxBytes = maxBytes;
        options.retryAfterMs = 60'000;
        NetworkImageLoader loader(options);
        QVERIFY(awaitTask(loader.load(address(path))).isNull());
        QVERIFY(loader.knownToFail(address(path)));
        // The network layer itself sends a request again once when the connection closes before
        // any answer; what counts is that no later control adds to that.
        const int firstTry = _backend->requestCount(path);
        QVERIFY(firstTry >= 1);
        // Rows rebuilt at once (a keystroke of a search) ask nobody.
        QVERIFY(awaitTask(loader.load(address(path))).isNull());
        QCOMPARE(_backend->requestCount(path), firstTry);
        Clock::advance(60'000);
        QCOMPARE(loader.knownToFail(address(path)), !retried);
        QVERIFY(awaitTask(loader.load(address(path))).isNull());
        QCOMPARE(_backend->requestCount(path) > firstTry, retried);
        Clock::reset();
    }

    void aPictureThatArrivesLaterIsShown() {
        _backend->respondSequence(
            "GET", "/storage/product/late.png",
            {ScriptedResponse::json(500, Json::object()),
             ScriptedResponse::text(200, pngOf({6, 4}, Qt::green), "image/png")});
        NetworkImageLoaderOptions options;
        options.retryAfterMs = 0;
        NetworkImageLoader loader(options);
        QVERIFY(awaitTask(loader.load(address("/storage/product/late.png"))).isNull());
        QCOMPARE(awaitTask(loader.load(address("/storage/product/late.png"))).size(), QSize(6, 4));
        QVERIFY(!loader.knownToFail(address("/storage/product/late.png")));
        QCOMPARE(loader.cached(address("/storage/product/late.png")).size(), QSize(6, 4));
    }

    // The budget is in bytes of decoded pictures: the least recently shown go first, and a
    // picture larger than the whole budget is shown but never kept.
    void theBudgetEvictsTheOldest() {
        for (const char* name : {"a", "b", "c"})
            _backend->respond("GET", QStringLiteral("/storage/product/%1.png").arg(name),
                              ScriptedResponse::text(200, pngOf({40, 30}, Qt::red), "image/png"));
        _backend->respond("GET", "/storage/product/big.png",
                          ScriptedResponse::text(200, pngOf({200, 200}, Qt::red), "image/png"));
        const qint64 onePicture = QImage(40, 30, QImage::Format_RGB32).sizeInBytes();
        NetworkImageLoaderOptions options;
        options.cacheBytes = 2 * onePicture;
        // No file kept either, so an evicted picture has to come from the server again.
        options.fileBytes = 1;
        NetworkImageLoader loader(options);
        for (const char* name : {"a", "b", "c"})
            QVERIFY(!awaitTask(
                         loader.load(address(QStringLiteral("/storage/product/%1.png").arg(name))))
                         .isNull());
        QVERIFY(loader.cached(address("/storage/product/a.png")).isNull());
        QVERIFY(!loader.cached(address("/storage/product/b.png")).isNull());
        QVERIFY(!loader.cached(address("/storage/product/c.png")).isNull());
        QVERIFY(loader.cachedBytes() <= options.cacheBytes);
        QCOMPARE(awaitTask(loader.load(address("/storage/product/big.png"))).size(),
                 QSize(200, 200));
        QVERIFY(loader.cached(address("/storage/product/big.png")).isNull());
        QVERIFY(!loader.cached(address("/storage/product/c.png")).isNull());
        // An evicted picture is a picture still: it is asked for again, not remembered as failed.
        QVERIFY(!loader.knownToFail(address("/storage/product/a.png")));
        QVERIFY(!awaitTask(loader.load(address("/storage/product/a.png"))).isNull());
        QCOMPARE(_backend->requestCount("/storage/product/a.png"), 2);
    }

    // A list that closes gives its decoded pictures back; opening it again in the same session
    // shows them from the files kept, without asking the server a second time.
    void aPictureGivenBackIsNotAskedForAgain() {
        NetworkImageLoader loader;
        const QString picture = address("/storage/product/1.png");
        for (int opening = 0; opening < 4; ++opening) {
            const QImage image = awaitTask(loader.load(picture));
            QCOMPARE(image.size(), QSize(40, 30));
            QCOMPARE(image.pixelColor(5, 5), QColor(Qt::red));
            loader.release(picture);
            QVERIFY(loader.cached(picture).isNull());
        }
        QCOMPARE(_backend->requestCount("/storage/product/1.png"), 1);
        QCOMPARE(loader.requestsSent(), 1);
        // A missing one stays a failure all session long, however often it is shown.
        for (int opening = 0; opening < 5; ++opening)
            QVERIFY(awaitTask(loader.load(address("/storage/product/missing.png"))).isNull());
        QCOMPARE(_backend->requestCount("/storage/product/missing.png"), 1);
    }

    // Addresses come from server records: nothing but the web is ever read.
    void addressesOfOtherKindsAreNotFetched_data() {
        QTest::addColumn<QString>("image");
        QTest::newRow("local file") << "file:///etc/hostname";
        QTest::newRow("no scheme") << "product/1.png";
        QTest::newRow("empty") << "";
        QTest::newRow("blank") << "  ";
        // A record with an empty file name, glued to its base address.
        QTest::newRow("no file name") << "http://127.0.0.1:9/storage/app/public/profile/";
        QTest::newRow("no path") << "http://127.0.0.1:9";
        QTest::newRow("data") << "data:image/png;base64,AAAA";
    }
    void addressesOfOtherKindsAreNotFetched() {
        QFETCH(QString, image);
        NetworkImageLoader loader;
        QVERIFY(awaitTask(loader.load(image)).isNull());
        QVERIFY(loader.knownToFail(image));
        QCOMPARE(loader.requestsSent(), 0);
    }
};

}  // namespace NetworkImageLoaderTest

QTEST_GUILESS_MAIN(NetworkImageLoaderTest::TestNetworkImageLoader)
#include "tst_network_image_loader.moc"
