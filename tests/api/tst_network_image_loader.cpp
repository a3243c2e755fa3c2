#include <QtTest>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <unistd.h>

#include "api/kept_picture_files.h"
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

    // The files kept for pictures given back wait in a folder of the run's own, not in memory,
    // and go with the loader; where no folder can be made they are kept in memory instead. Either
    // way a picture given back is shown again without asking the server.
    void theKeptFilesWaitOnDisk_data() {
        QTest::addColumn<QString>("tempFolder");
        QTest::newRow("a temporary folder") << "";
        QTest::newRow("a missing temporary folder") << "missing/deeper";
        QTest::newRow("a file for a temporary folder") << "plain-file";
    }
    void theKeptFilesWaitOnDisk() {
        QFETCH(QString, tempFolder);
        const bool folderPossible = tempFolder.isEmpty();
        QTemporaryDir temp;
        QVERIFY(temp.isValid());
        QFile plain(temp.filePath("plain-file"));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        const QString tempPath = folderPossible ? temp.path() : temp.filePath(tempFolder);
        const QByteArray oldTemp = qgetenv("TMPDIR");
        qputenv("TMPDIR", tempPath.toLocal8Bit());
        const auto restore = qScopeGuard([&] { qputenv("TMPDIR", oldTemp); });
        const QString picture = address("/storage/product/1.png");
        const qint64 fileSize = pngOf({40, 30}, Qt::red).size();
        {
            NetworkImageLoader loader;
            for (int opening = 0; opening < 3; ++opening) {
                const QImage image = awaitTask(loader.load(picture));
                QCOMPARE(image.size(), QSize(40, 30));
                QCOMPARE(image.pixelColor(5, 5), QColor(Qt::red));
                loader.release(picture);
            }
            QCOMPARE(_backend->requestCount("/storage/product/1.png"), 1);
            QCOMPARE(loader.keptFiles().keptBytes(), fileSize);
            QCOMPARE(loader.keptFiles().bytesInMemory(), folderPossible ? 0 : fileSize);
            const QStringList folders =
                QDir(temp.path()).entryList({"quellix-pictures-*"}, QDir::Dirs);
            QCOMPARE(folders.size(), folderPossible ? 1 : 0);
            if (!folderPossible) return;
            // The file on disk is the picture's, under a name that owes nothing to its address.
            QDir folder(temp.filePath(folders.first()));
            const QStringList files = folder.entryList(QDir::Files);
            QCOMPARE(files, QStringList{"1"});
            QFile kept(folder.filePath(files.first()));
            QVERIFY(kept.open(QIODevice::ReadOnly));
            QCOMPARE(kept.readAll(), pngOf({40, 30}, Qt::red));
            kept.close();
            // A file spoiled or gone meanwhile is no picture: the server is asked again.
            QVERIFY(kept.open(QIODevice::WriteOnly | QIODevice::Truncate));
            kept.write("not a picture");
            kept.close();
            QCOMPARE(awaitTask(loader.load(picture)).size(), QSize(40, 30));
            QCOMPARE(_backend->requestCount("/storage/product/1.png"), 2);
            loader.release(picture);
            for (const QString& name : folder.entryList(QDir::Files)) QVERIFY(folder.remove(name));
            QCOMPARE(awaitTask(loader.load(picture)).size(), QSize(40, 30));
            QCOMPARE(_backend->requestCount("/storage/product/1.png"), 3);
        }
        QVERIFY(QDir(temp.path()).entryList({"quellix-pictures-*"}, QDir::Dirs).isEmpty());
    }

    // A run that ended without removing its folder (a crash) leaves it to the next one, which
    // removes it; the folder of a run still going, and folders of other names, stay.
    void theFolderOfAnEndedRunGoes() {
        QTemporaryDir temp;
        QVERIFY(temp.isValid());
        // A process number known to be gone: the one of a child that has finished.
        QProcess ended;
        ended.start(QStringLiteral("true"), {});
        QVERIFY(ended.waitForStarted(10'000));
        const qint64 endedPid = ended.processId();
        QVERIFY(endedPid > 0);
        QVERIFY(ended.waitForFinished(10'000));
        QDir tempDir(temp.path());
        const QString endedName = QStringLiteral("quellix-pictures-%1-AbCdEf").arg(endedPid);
        const QString runningName =
            QStringLiteral("quellix-pictures-%1-GhIjKl").arg(qint64(::getppid()));
        const QString otherName = QStringLiteral("quellix-pictures-of-someone");
        for (const QString& name : {endedName, runningName, otherName}) {
            QVERIFY(tempDir.mkdir(name));
            QFile left(tempDir.filePath(name + "/1"));
            QVERIFY(left.open(QIODevice::WriteOnly));
            left.write("left behind");
        }
        const QByteArray oldTemp = qgetenv("TMPDIR");
        qputenv("TMPDIR", temp.path().toLocal8Bit());
        KeptPictureFiles files(100);
        files.keep("a", "123456");
        qputenv("TMPDIR", oldTemp);
        QVERIFY(!tempDir.exists(endedName));
        QVERIFY(tempDir.exists(runningName + "/1"));
        QVERIFY(tempDir.exists(otherName + "/1"));
        const QStringList ours = tempDir.entryList(
            {QStringLiteral("quellix-pictures-%1-*").arg(QCoreApplication::applicationPid())},
            QDir::Dirs);
        QCOMPARE(ours.size(), 1);
        QCOMPARE(files.read("a").value_or(QByteArray()), QByteArray("123456"));
    }

    // A file that leaves the budget leaves the disk with it.
    void aFileOutOfTheBudgetLeavesTheDisk() {
        QTemporaryDir temp;
        QVERIFY(temp.isValid());
        KeptPictureFiles files(10);
        const QByteArray oldTemp = qgetenv("TMPDIR");
        qputenv("TMPDIR", temp.path().toLocal8Bit());
        files.keep("a", "123456");
        qputenv("TMPDIR", oldTemp);
        const QStringList folders = QDir(temp.path()).entryList({"quellix-pictures-*"}, QDir::Dirs);
        QCOMPARE(folders.size(), 1);
        const QDir folder(temp.filePath(folders.first()));
        files.keep("b", "abcdef");
        QVERIFY(!files.read("a"));
        QCOMPARE(files.read("b").value_or(QByteArray()), QByteArray("abcdef"));
        QCOMPARE(folder.entryList(QDir::Files), QStringList{"2"});
        // Too large for the whole budget: not kept, and the others stay.
        files.keep("c", "0123456789abc");
        QVERIFY(!files.read("c"));
        QCOMPARE(files.keptBytes(), 6);
        QCOMPARE(folder.entryList(QDir::Files), QStringList{"2"});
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
