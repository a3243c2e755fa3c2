// The file download against the back-end double: what reaches the disk, what is reported along
// the way, and how each kind of failure comes back.

#include <QtTest>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "api/file_download.h"
#include "support/backend_double.h"
#include "support/held_port.h"
#include "support/task_runner.h"
#include "support/when_due.h"

Q_DECLARE_METATYPE(FileDownloadResult::Outcome)

namespace FileDownloadTest {

namespace {

const QString filePath = QStringLiteral("/files/report.bin");

QByteArray pattern(int size) {
    QByteArray out;
    out.reserve(size);
    for (int i = 0; i < size; ++i) out += char('a' + i % 26);
    return out;
}

QByteArray contentOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

}  // namespace

class TestFileDownload : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> _dir;
    std::unique_ptr<BackendDouble> _backend;
    QList<QPair<qint64, qint64>> _progress;

    QString target() const { return _dir->path() + "/report.bin"; }
    QUrl url(const QString& path = filePath) const { return QUrl(_backend->baseUrl() + path); }

    // A stall the double never makes, however late a busy machine runs the case, unless a case
    // asks for a short one.
    StartedTask<FileDownloadResult> startDownload(QUrl address, int stallTimeoutMs = 30'000) {
        FileDownloadOptions options;
        options.stallTimeoutMs = stallTimeoutMs;
        options.progress = [this](qint64 received, qint64 total) {
            _progress.append({received, total});
        };
        return startTask(downloadFile(std::move(address), target(), options));
    }
    FileDownloadResult download(QUrl address, int stallTimeoutMs = 30'000) {
        const StartedTask<FileDownloadResult> running =
            startDownload(std::move(address), stallTimeoutMs);
        if (!running.wait()) qFatal("the download did not end");
        return running.result();
    }

private Q_SLOTS:
    void init() {
        _dir = std::make_unique<QTemporaryDir>();
        QVERIFY(_dir->isValid());
        _backend = std::make_unique<BackendDouble>();
        QVERIFY(_backend->listen());
        _progress.clear();
    }
    void cleanup() {
        _backend->releaseHeld();
        QTRY_COMPARE(_backend->inProgress(), 0);
        _backend.reset();
        _dir.reset();
    }

    void withALengthTheProgressRisesToTheWhole() {
        const QByteArray content = pattern(3'000'000);
        _backend->respond("GET", filePath,
                          ScriptedResponse::text(200, content, "application/octet-stream"));
        const FileDownloadResult r = download(url());
        QVERIFY(r.ok());
        QCOMPARE(r.httpStatus, 200);
        QCOMPARE(r.bytesWritten, content.size());
        QCOMPARE(contentOf(target()), content);
        QVERIFY(!_progress.isEmpty());
        qint64 previous = 0;
        for (const auto& [received, total] : _progress) {
            QCOMPARE(total, content.size());
            QVERIFY(received > previous);
            previous = received;
        }
        QCOMPARE(_progress.last().first, content.size());
        // Its own client: nothing of the REST client's headers.
        const RecordedRequest request = _backend->requestsTo(filePath).first();
        QVERIFY(!request.hasHeader("Authorization"));
        QVERIFY(!request.hasHeader("X-localization"));
    }

    void withoutALengthNoProgressIsReported() {
        ScriptedResponse answer =
            ScriptedResponse::text(200, pattern(2'000'000), "application/octet-stream");
        answer.closeDelimited = true;
        _backend->respond("GET", filePath, answer);
        const FileDownloadResult r = download(url());
        QVERIFY(r.ok());
        QCOMPARE(r.bytesWritten, 2'000'000);
        QCOMPARE(contentOf(target()), pattern(2'000'000));
        QVERIFY(_progress.isEmpty());
    }

    void anEmptyAnswerLeavesAnEmptyFile() {
        _backend->respond("GET", filePath, ScriptedResponse::empty(200));
        const FileDownloadResult r = download(url());
        QVERIFY(r.ok());
        QCOMPARE(r.bytesWritten, 0);
        QVERIFY(QFileInfo(target()).isFile());
        QCOMPARE(QFileInfo(target()).size(), 0);
    }

    void anErrorStatusFailsAndTouchesNoFile() {
        _backend->respond("GET", filePath, ScriptedResponse::json(404, {{"message", "no"}}));
        // Whatever stood there before stays: only a 200 answer replaces it.
        {
            QFile old(target());
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old");
        }
        const FileDownloadResult r = download(url());
        QCOMPARE(r.outcome, FileDownloadResult::Outcome::httpStatus);
        QCOMPARE(r.httpStatus, 404);
        QCOMPARE(contentOf(target()), QByteArray("old"));
        QVERIFY(_progress.isEmpty());
    }

    void aRedirectWithinTheHostIsFollowed() {
        const QByteArray content = pattern(10'000);
        _backend->respond("GET", "/old/report.bin",
                          ScriptedResponse::empty(302).withHeader("Location", filePath.toUtf8()));
        _backend->respond("GET", filePath,
                          ScriptedResponse::text(200, content, "application/octet-stream"));
        const FileDownloadResult r = download(url("/old/report.bin"));
        QVERIFY(r.ok());
        QCOMPARE(r.httpStatus, 200);
        QCOMPARE(contentOf(target()), content);
        // The first address is asked first and the file once; a download started again would
        // fetch the file again. How often the first address is asked is Qt's: Qt 6.4 starts the
        // followed request with a signal the first request's worker still hears until its thread
        // deletes it, and on a busy machine that worker sends the first request again and drops
        // the answer.
        QCOMPARE(_backend->requests().value(0).path, QStringLiteral("/old/report.bin"));
        QCOMPARE(_backend->requestCount(filePath), 1);
    }

    void theFinalAnswerOfARedirectDecides() {
        _backend->respond("GET", "/old/report.bin",
                          ScriptedResponse::empty(301).withHeader("Location", filePath.toUtf8()));
        _backend->respond("GET", filePath, ScriptedResponse::json(410, {{"message", "gone"}}));
        const FileDownloadResult r = download(url("/old/report.bin"));
        QCOMPARE(r.outcome, FileDownloadResult::Outcome::httpStatus);
        QCOMPARE(r.httpStatus, 410);
        QVERIFY(!QFile::exists(target()));
    }

    void aRedirectWithoutATargetIsTheFinalAnswer() {
        _backend->respond("GET", filePath, ScriptedResponse::empty(300));
        const FileDownloadResult r = download(url());
        QCOMPARE(r.outcome, FileDownloadResult::Outcome::httpStatus);
        QCOMPARE(r.httpStatus, 300);
        QVERIFY(!QFile::exists(target()));
    }

    void endlessRedirectsAreANetworkFailure() {
        _backend->respond("GET", filePath,
                          ScriptedResponse::empty(302).withHeader("Location", filePath.toUtf8()));
        const FileDownloadResult r = download(url());
        QCOMPARE(r.outcome, FileDownloadResult::Outcome::networkFailed);
        QVERIFY(!r.errorText.isEmpty());
        QVERIFY(_backend->requestCount(filePath) > 1);
        QVERIFY(!QFile::exists(target()));
    }

    void nothingBeforeTheHeadIsAStall() {
        // Held for good: only the stall can end the download.
        _backend->respond("GET", filePath,
                          ScriptedResponse::text(200, "x", "application/octet-stream").held());
        // The stall's timer is a coarse one, which may fire up to 5 % early: at nine tenths of
        // it the download still runs.
        std::optional<StartedTask<FileDownloadResult>> running;
        const WhenDue beforeTheLimit(180, [&] { return running && !running->done(); });
        running.emplace(startDownload(url(), /*stallTimeoutMs=*/200));
        QVERIFY(running->wait());
        QCOMPARE(running->result().outcome, FileDownloadResult::Outcome::stalled);
        QVERIFY(beforeTheLimit.wait());
        QVERIFY2(beforeTheLimit.held(), "the download stalled before its limit");
    }

    void silenceInTheMiddleIsAStall() {
        // The second piece would come only in an hour: the stall ends the download before it.
        ScriptedResponse answer =
            ScriptedResponse::text(200, pattern(5'000), "application/octet-stream");
        answer.chunkBytes = 1'000;
        answer.chunkPauseMs = 3'600'000;
        _backend->respond("GET", filePath, answer);
        const FileDownloadResult r = download(url(), /*stallTimeoutMs=*/300);
        QCOMPARE(r.outcome, FileDownloadResult::Outcome::stalled);
        QCOMPARE(r.bytesWritten, 1'000);
    }

    void aSlowAnswerThatKeepsComingIsNoStall() {
        // Every piece comes well within the limit; the whole takes longer than the limit: when
        // the limit has passed once, the download still runs.
        ScriptedResponse answer =
            ScriptedResponse::text(200, pattern(4'000), "application/octet-stream");
        answer.chunkBytes = 500;
        answer.chunkPauseMs = 200;
        _backend->respond("GET", filePath, answer);
        std::optional<StartedTask<FileDownloadResult>> running;
        const WhenDue pastTheLimit(1'000, [&] { return running && !running->done(); });
        running.emplace(startDownload(url(), /*stallTimeoutMs=*/1'000));
        QVERIFY(running->wait());
        const FileDownloadResult& r = running->result();
        QVERIFY2(r.ok(), qPrintable(r.errorText));
        QCOMPARE(contentOf(target()), pattern(4'000));
        QVERIFY(pastTheLimit.wait());
        QVERIFY2(pastTheLimit.held(), "the whole answer came within the limit");
    }

    void whatStandsUnderTheNameIsReplacedNotWrittenThrough() {
        const QByteArray content = pattern(100);
        _backend->respond("GET", filePath,
                          ScriptedResponse::text(200, content, "application/octet-stream"));
        // A longer file: no tail of it may remain.
        {
            QFile old(target());
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write(QByteArray(1'000, 'o'));
        }
        QVERIFY(download(url()).ok());
        QCOMPARE(contentOf(target()), content);

        // A link to another file: the link goes, the file it pointed at stays as it was.
        const QString victim = _dir->path() + "/victim.txt";
        {
            QFile f(victim);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("precious");
        }
        QVERIFY(QFile::remove(target()));
        QVERIFY(QFile::link(victim, target()));
        QVERIFY(download(url()).ok());
        QCOMPARE(contentOf(victim), QByteArray("precious"));
        QVERIFY(!QFileInfo(target()).isSymLink());
        QCOMPARE(contentOf(target()), content);
    }

    void anUnwritableTargetFails_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("a folder under the name") << 0;
        QTest::newRow("a folder that does not exist") << 1;
        QTest::newRow("a file where a folder should be") << 2;
    }
    void anUnwritableTargetFails() {
        QFETCH(int, kind);
        _backend->respond("GET", filePath,
                          ScriptedResponse::text(200, pattern(1'000), "application/octet-stream"));
        QString path = target();
        if (kind == 0) QVERIFY(QDir().mkpath(path + "/inside"));
        if (kind == 1) path = _dir->path() + "/missing/report.bin";
        if (kind == 2) {
            QFile plain(_dir->path() + "/plain");
            QVERIFY(plain.open(QIODevice::WriteOnly));
            path = _dir->path() + "/plain/report.bin";
        }
        FileDownloadOptions options;
        options.stallTimeoutMs = 30'000;
        const FileDownloadResult r = awaitTask(downloadFile(url(), path, options));
        QCOMPARE(r.outcome, FileDownloadResult::Outcome::writeFailed);
        QVERIFY(!r.errorText.isEmpty());
        QCOMPARE(r.bytesWritten, 0);
        QVERIFY(_progress.isEmpty());
        // The folder is no file to remove.
        if (kind == 0) QVERIFY(QFileInfo(target() + "/inside").isDir());
    }

    void networkFailures_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("closed before the head") << 0;
        QTest::newRow("closed in the middle of the body") << 1;
        QTest::newRow("nobody listening") << 2;
    }
    void networkFailures() {
        QFETCH(int, kind);
        QUrl address = url();
        if (kind == 0) _backend->respond("GET", filePath, ScriptedResponse::dropped());
        if (kind == 1) {
            ScriptedResponse answer =
                ScriptedResponse::text(200, pattern(10'000), "application/octet-stream");
            answer.drop = ScriptedResponse::Drop::midBody;
            answer.dropAfterBytes = 4'000;
            _backend->respond("GET", filePath, answer);
        }
        if (kind == 2) _backend->close();
        const FileDownloadResult r = download(address);
        QCOMPARE(r.outcome, FileDownloadResult::Outcome::networkFailed);
        QVERIFY(!r.errorText.isEmpty());
        if (kind == 1) QCOMPARE(r.bytesWritten, 4'000);
    }

    void onlyHttpAddressesAreFetched_data() {
        QTest::addColumn<QString>("address");
        QTest::newRow("ftp") << "ftp://127.0.0.1/report.bin";
        QTest::newRow("file") << "file:///etc/hostname";
        QTest::newRow("no scheme") << "report.bin";
        QTest::newRow("empty") << "";
    }
    void onlyHttpAddressesAreFetched() {
        QFETCH(QString, address);
        const FileDownloadResult r = download(QUrl(address));
        QCOMPARE(r.outcome, FileDownloadResult::Outcome::invalidAddress);
        QVERIFY(!QFile::exists(target()));
        QCOMPARE(_backend->requestCount(), 0);
    }

    void anHttpsAddressInCapitalsIsAccepted() {
        // Nothing listens for TLS there: what matters is that it was tried.
        const HeldPort refused;
        const FileDownloadResult r =
            download(QUrl(QStringLiteral("HTTPS://127.0.0.1:%1/report.bin").arg(refused.port())));
        QCOMPARE(r.outcome, FileDownloadResult::Outcome::networkFailed);
    }
};

}  // namespace FileDownloadTest

QTEST_GUILESS_MAIN(FileDownloadTest::TestFileDownload)
#include "tst_file_download.moc"
