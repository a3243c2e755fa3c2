#include <QtTest>

#include <QBuffer>
#include <QImage>

#include "api/network_image_loader.h"
#include "support/backend_double.h"
#include "support/task_runner.h"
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

    void failuresGiveNoPictureAndAreTriedAgain_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("not found") << "/storage/product/missing.png";
        QTest::newRow("not a picture") << "/storage/product/page.png";
    }
    void failuresGiveNoPictureAndAreTriedAgain() {
        QFETCH(QString, path);
        NetworkImageLoader loader;
        QVERIFY(awaitTask(loader.load(address(path))).isNull());
        QVERIFY(awaitTask(loader.load(address(path))).isNull());
        QCOMPARE(_backend->requestCount(path), 2);
    }

    // Addresses come from server records: nothing but the web is ever read.
    void addressesOfOtherKindsAreNotFetched_data() {
        QTest::addColumn<QString>("image");
        QTest::newRow("local file") << "file:///etc/hostname";
        QTest::newRow("no scheme") << "product/1.png";
        QTest::newRow("empty") << "";
        QTest::newRow("data") << "data:image/png;base64,AAAA";
    }
    void addressesOfOtherKindsAreNotFetched() {
        QFETCH(QString, image);
        NetworkImageLoader loader;
        QVERIFY(awaitTask(loader.load(image)).isNull());
        QCOMPARE(loader.requestsSent(), 0);
    }

    void anAnswerTooLargeIsRefused() {
        NetworkImageLoaderOptions options;
        options.maxBytes = 50;
        NetworkImageLoader loader(options);
        QVERIFY(awaitTask(loader.load(address("/storage/product/1.png"))).isNull());
    }
};

}  // namespace NetworkImageLoaderTest

QTEST_GUILESS_MAIN(NetworkImageLoaderTest::TestNetworkImageLoader)
#include "tst_network_image_loader.moc"
