// The client against a server that does not behave: redirects that would carry the token to
// another origin, writes answered with a redirect, answers larger than anyone should read, bytes
// that are not the character set they claim. Each is a real exchange over loopback; the "other
// origin" is a second double on another port, which records whatever reaches it.

#include <QtTest>

#include "api/api_checker.h"
#include "api/api_client.h"
#include "api/file_download.h"
#include "helper/get_di.h"
#include "support/api_fixture.h"
#include "support/gzip_bytes.h"
#include "support/recording_snackbar_sink.h"
#include "support/task_runner.h"
#include "util/app_constants.h"
#include "util/json.h"
#include "util/json_reader.h"

Q_DECLARE_METATYPE(ScriptedResponse::Drop)

namespace UntrustedAnswersTest {

namespace {

const QString token = QStringLiteral("tok-segredo-123");
const QString noInternetText =
    QStringLiteral("Connection to API server failed due to internet connection");

bool carriesToken(const RecordedRequest& request) {
    return request.header("Authorization").contains(token.toUtf8());
}

// A field of /proc/self/status in kB ("VmRSS:", "VmHWM:"); -1 when it cannot be read.
qint64 statusKb(const QByteArray& field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (!line.startsWith(field)) continue;
        bool ok = false;
        const qint64 kb = line.mid(field.size()).trimmed().split(' ').value(0).toLongLong(&ok);
        return ok ? kb : -1;
    }
    return -1;
}

// Sets the peak of the resident memory (VmHWM) back to what the process holds now.
bool resetResidentPeak() {
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    return clearRefs.open(QIODevice::WriteOnly) && clearRefs.write("5") == 1;
}

// A gzip header (deflate, no name, no time) followed by bytes that are no deflate stream.
const QByteArray corruptGzip = QByteArray::fromHex("1f8b0800000000000003") + "\xff\xfe\xfd junk";

}  // namespace

class TestUntrustedAnswers : public QObject {
    Q_OBJECT

    std::unique_ptr<ApiFixture> _api;
    std::unique_ptr<BackendDouble> _other;
    std::unique_ptr<RecordingSnackbarSink> _snackbar;

    ApiClient& client() { return _api->client(); }
    BackendDouble& backend() { return _api->backend(); }

    ApiClient& restartWith(qint64 maxAnswerBytes) {
        ApiClientOptions options = ApiFixture::fastOptions();
        options.maxAnswerBytes = maxAnswerBytes;
        return _api->restartClient(options);
    }

    // Every request of the call is counted at the first double; the second one must never hear
    // from the client.
    void expectNothingReachedTheOtherOrigin() {
        QVERIFY(_api->settle());
        for (const RecordedRequest& r : _other->requests())
            QVERIFY2(!carriesToken(r), qPrintable("token sent to " + r.path));
        QCOMPARE(_other->requestCount(), 0);
    }

private Q_SLOTS:
    void init() {
        Get::reset();
        ApiChecker::resetUnauthorizedCount();
        _api = std::make_unique<ApiFixture>();
        QVERIFY(_api->ready());
        _api->storeToken(token);
        _api->restartClient();
        _other = std::make_unique<BackendDouble>();
        QVERIFY(_other->listen());
        _other->onPrefix("*", "/", [](const RecordedRequest&) {
            return ScriptedResponse::json(200, {{"roubado", true}});
        });
        _snackbar = std::make_unique<RecordingSnackbarSink>();
    }

    void cleanup() {
        _snackbar.reset();
        _other.reset();
        _api.reset();
        Get::reset();
    }

    void aRedirectToAnotherOriginIsRefusedAndCarriesNoToken_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("handleError");
        for (int status : {301, 302, 303, 307, 308}) {
            QTest::addRow("%d, reported by the client", status) << status << true;
            QTest::addRow("%d, handed to the caller", status) << status << false;
        }
    }
    void aRedirectToAnotherOriginIsRefusedAndCarriesNoToken() {
        QFETCH(int, status);
        QFETCH(bool, handleError);
        // Another port of the same host is another origin.
        backend().respond("GET", AppConstants::configUri,
                          ScriptedResponse::empty(status).withHeader(
                              "Location", (_other->baseUrl() + "/api/v1/config").toUtf8()));
        const Response r = awaitTask(client().getData(AppConstants::configUri, handleError));
        expectNothingReachedTheOtherOrigin();
        QVERIFY(!r.isSuccessStatus());
        // Refused once: a redirect is no lost connection to try again.
        QCOMPARE(backend().requestCount(AppConstants::configUri), 1);
        if (handleError) {
            QCOMPARE(r.statusCode, std::nullopt);
            QCOMPARE(_snackbar->custom.size(), 1);
            QCOMPARE(_snackbar->custom.first().message, Response::redirectRefusedText);
        } else {
            QCOMPARE(r.statusCode, std::optional<int>(1));
            QCOMPARE(r.statusText, std::optional<QString>(Response::redirectRefusedText));
            QVERIFY(_snackbar->custom.isEmpty());
        }
    }

    void aRedirectWithinTheOriginIsFollowedWithItsHeaders() {
        backend().respond("GET", "/api/v1/old-config",
                          ScriptedResponse::empty(302).withHeader("Location", "/api/v1/config"));
        backend().respond("GET", "/api/v1/config",
                          ScriptedResponse::json(200, {{"currency_symbol", "R$"}}));
        const Response r = awaitTask(client().getData("/api/v1/old-config"));
        QCOMPARE(r.statusCode, std::optional<int>(200));
        QCOMPARE(r.body, (Json{{"currency_symbol", "R$"}}));
        const QList<RecordedRequest> followed = backend().requestsTo("/api/v1/config");
        QCOMPARE(followed.size(), 1);
        QVERIFY(carriesToken(followed.first()));
    }

    void aRedirectWithinTheOriginThatLeavesItLaterIsRefused() {
        // The second hop is judged as the first: against the request's own origin.
        backend().respond("GET", "/a", ScriptedResponse::empty(302).withHeader("Location", "/b"));
        backend().respond("GET", "/b",
                          ScriptedResponse::empty(307).withHeader(
                              "Location", (_other->baseUrl() + "/c").toUtf8()));
        const Response r = awaitTask(client().getData("/a", false));
        expectNothingReachedTheOtherOrigin();
        QCOMPARE(r.statusText, std::optional<QString>(Response::redirectRefusedText));
    }

    void aWriteAnsweredWithARedirectIsNeverSentOn_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("sameOrigin");
        for (int status : {301, 302, 303, 307, 308}) {
            QTest::addRow("%d to another origin", status) << status << false;
            QTest::addRow("%d within the origin", status) << status << true;
        }
    }
    void aWriteAnsweredWithARedirectIsNeverSentOn() {
        QFETCH(int, status);
        QFETCH(bool, sameOrigin);
        const QString target = sameOrigin ? QStringLiteral("/api/v1/vendor/elsewhere")
                                          : _other->baseUrl() + "/api/v1/vendor/elsewhere";
        backend().respond("POST", "/api/v1/vendor/order/place",
                          ScriptedResponse::empty(status).withHeader("Location", target.toUtf8()));
        backend().respond("*", "/api/v1/vendor/elsewhere",
                          ScriptedResponse::json(200, {{"message", "ok"}}));
        const Response r = awaitTask(client().postData("/api/v1/vendor/order/place",
                                                       Json{{"total", 10}}, std::nullopt, false));
        expectNothingReachedTheOtherOrigin();
        // Neither sent again nor turned into a read whose 200 would pass for the write's.
        QCOMPARE(backend().requestCount("/api/v1/vendor/elsewhere"), 0);
        QCOMPARE(backend().requestCount("/api/v1/vendor/order/place"), 1);
        QCOMPARE(r.statusCode, std::optional<int>(status));
        QVERIFY(!r.isOkOrCreated());
    }

    void theDownloadClientFollowsOnlyWithinTheOrigin() {
        // The installer download has a client of its own from the same factory.
        QTemporaryDir dir;
        backend().respond("GET", "/setup.exe",
                          ScriptedResponse::empty(302).withHeader(
                              "Location", (_other->baseUrl() + "/setup.exe").toUtf8()));
        const FileDownloadResult r = awaitTask(
            downloadFile(QUrl(backend().baseUrl() + "/setup.exe"), dir.path() + "/setup.exe"));
        QCOMPARE(r.outcome, FileDownloadResult::Outcome::networkFailed);
        QCOMPARE(_other->requestCount(), 0);
        QVERIFY(!QFile::exists(dir.path() + "/setup.exe"));
    }

    void anAnswerBeyondTheLimitIsRefusedWithoutReadingIt_data() {
        QTest::addColumn<bool>("declaresItsLength");
        QTest::addColumn<bool>("write");
        QTest::newRow("read, with a length") << true << false;
        QTest::newRow("read, without a length") << false << false;
        QTest::newRow("write, with a length") << true << true;
    }
    void anAnswerBeyondTheLimitIsRefusedWithoutReadingIt() {
        QFETCH(bool, declaresItsLength);
        QFETCH(bool, write);
        restartWith(64 * 1024);
        QByteArray big = "[";
        while (big.size() < 1024 * 1024) big += "{\"id\":123456,\"name\":\"Pizza\"},";
        big += "{}]";
        ScriptedResponse answer = ScriptedResponse::text(200, big, "application/json");
        answer.closeDelimited = !declaresItsLength;
        backend().respond(write ? "POST" : "GET", "/api/v1/vendor/big", answer);
        const Response r = write ? awaitTask(client().postData("/api/v1/vendor/big", Json::object(),
                                                               std::nullopt, false))
                                 : awaitTask(client().getData("/api/v1/vendor/big", false));
        QCOMPARE(r.statusCode, std::optional<int>(1));
        QCOMPARE(r.statusText, std::optional<QString>(Response::answerTooLargeText.arg("64 KB")));
        QVERIFY(r.statusText != noInternetText);
        QCOMPARE(backend().requestCount("/api/v1/vendor/big"), 1);
    }

    // An answer in chunks declares no length: the limit is kept as its bytes arrive, the download
    // stops there, and what the client holds meanwhile stays near the limit, not near the answer.
    void aChunkedAnswerPastTheLimitIsStoppedWhileItArrives() {
        constexpr qint64 limit = 4 * 1024 * 1024;
        constexpr qint64 answerBytes = 256LL * 1024 * 1024;
        ApiClientOptions options = ApiFixture::fastOptions();
        options.maxAnswerBytes = limit;
        // The refusal is under test, not the time limit of a try on a busy machine.
        options.tryTimeoutMs = 60'000;
        _api->restartClient(options);
        QByteArray piece;
        while (piece.size() < 64 * 1024) piece += "{\"id\":123456,\"name\":\"Pizza\"},";
        backend().respond(
            "GET", "/api/v1/vendor/flood",
            ScriptedResponse::streamed(200, piece, answerBytes / piece.size(), "application/json"));
        QVERIFY(resetResidentPeak());
        const qint64 residentBeforeKb = statusKb("VmRSS:");
        QVERIFY(residentBeforeKb > 0);
        const Response r = awaitTask(client().getData("/api/v1/vendor/flood", false));
        const qint64 peakGrowthMb = (statusKb("VmHWM:") - residentBeforeKb) / 1024;
        QCOMPARE(r.statusCode, std::optional<int>(1));
        QCOMPARE(r.statusText, std::optional<QString>(Response::answerTooLargeText.arg("4 MB")));
        QCOMPARE(backend().requestCount("/api/v1/vendor/flood"), 1);
        const qint64 sentMb = backend().streamedBytes() / (1024 * 1024);
        qInfo("sent %lld MB of %lld MB; resident peak +%lld MB", sentMb,
              answerBytes / (1024 * 1024), peakGrowthMb);
        // The double makes chunks only as the client takes them, and the client takes no more
        // once past the limit: a few reads' worth beyond it is on the way, not the answer.
        QVERIFY2(sentMb < 32, qPrintable(QString::number(sentMb)));
        // The process holds the double and the client: the limit, the buffers of both sides and
        // the sanitizer's held-back frees, far below the answer's own size.
        QVERIFY2(peakGrowthMb < 64, qPrintable(QString::number(peakGrowthMb)));
    }

    // The same flood in answer to a write: the toolkit goes on handing a write's answer over past
    // an abort asked for from its own signal, so the limit must hold there as well.
    void aWritesChunkedAnswerPastTheLimitIsStoppedWhileItArrives() {
        constexpr qint64 answerBytes = 256LL * 1024 * 1024;
        ApiClientOptions options = ApiFixture::fastOptions();
        options.tryTimeoutMs = 120'000;
        _api->restartClient(options);
        const qint64 limit = options.maxAnswerBytes;
        QByteArray piece;
        while (piece.size() < 64 * 1024) piece += "{\"id\":123456,\"name\":\"Pizza\"},";
        backend().respond(
            "POST", "/api/v1/vendor/flood",
            ScriptedResponse::streamed(200, piece, answerBytes / piece.size(), "application/json"));
        QVERIFY(resetResidentPeak());
        const qint64 residentBeforeKb = statusKb("VmRSS:");
        const Response r = awaitTask(
            client().postData("/api/v1/vendor/flood", Json::object(), std::nullopt, false),
            120'000);
        const qint64 peakGrowthMb = (statusKb("VmHWM:") - residentBeforeKb) / 1024;
        QCOMPARE(r.statusCode, std::optional<int>(1));
        QCOMPARE(r.statusText, std::optional<QString>(Response::answerTooLargeText.arg(
                                   QString::number(limit / (1024 * 1024)) + " MB")));
        QCOMPARE(backend().requestCount("/api/v1/vendor/flood"), 1);
        const qint64 sentMb = backend().streamedBytes() / (1024 * 1024);
        qInfo("sent %lld MB of %lld MB; resident peak +%lld MB", sentMb,
              answerBytes / (1024 * 1024), peakGrowthMb);
        // Taken no further than a few reads past the limit: the rest was never sent.
        QVERIFY2(sentMb < limit / (1024 * 1024) + 32, qPrintable(QString::number(sentMb)));
    }

    // A 200 whose server goes away before its body is all there: shorter than the length it
    // declared, or in the middle of a chunk. Each is a failed read every time it happens, never
    // the short body passed off as the answer; a read is tried again, a write is not.
    void aCutOffAnswerIsAFailedRead_data() {
        QTest::addColumn<ScriptedResponse::Drop>("cut");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<bool>("write");
        for (const bool write : {false, true}) {
            const char* kind = write ? "write" : "read";
            QTest::addRow("declared length, JSON, %s", kind)
                << ScriptedResponse::Drop::midBody << QByteArray("application/json") << write;
            QTest::addRow("declared length, text, %s", kind)
                << ScriptedResponse::Drop::midBody << QByteArray("text/plain") << write;
            QTest::addRow("in a chunk, JSON, %s", kind)
                << ScriptedResponse::Drop::midChunk << QByteArray("application/json") << write;
            QTest::addRow("in a chunk, text, %s", kind)
                << ScriptedResponse::Drop::midChunk << QByteArray("text/plain") << write;
        }
    }
    void aCutOffAnswerIsAFailedRead() {
        QFETCH(ScriptedResponse::Drop, cut);
        QFETCH(QByteArray, contentType);
        QFETCH(bool, write);
        QByteArray body = "[";
        while (body.size() < 2000) body += "{\"id\":7,\"name\":\"Pizza\"},";
        body = body.left(1999) + "]";
        body += QByteArray(2001 - body.size(), ' ');
        QCOMPARE(body.size(), 2001);
        ScriptedResponse answer = ScriptedResponse::text(200, body, contentType);
        answer.drop = cut;
        answer.dropAfterBytes = 501;
        backend().respond(write ? "POST" : "GET", "/api/v1/vendor/cut", answer);
        constexpr int tries = 100;
        int successes = 0;
        for (int i = 0; i < tries; ++i) {
            const Response r = write
                                   ? awaitTask(client().postData(
                                         "/api/v1/vendor/cut", Json::object(), std::nullopt, false))
                                   : awaitTask(client().getData("/api/v1/vendor/cut", false));
            if (r.isSuccessStatus()) ++successes;
            QCOMPARE(r.statusCode, std::optional<int>(1));
        }
        QCOMPARE(successes, 0);
        // A write went out once each time; a read at least once per try (the toolkit itself
        // sends a read again on a connection that closed early).
        if (write)
            QCOMPARE(backend().requestCount("/api/v1/vendor/cut"), tries);
        else
            QVERIFY(backend().requestCount("/api/v1/vendor/cut") >=
                    tries * (int(ApiFixture::fastOptions().retryWaitsMs.size()) + 1));
    }

    void aCompressedAnswerIsReadWhole() {
        const Json body = {{"id", 7}, {"name", "Pizza grande"}, {"tags", {"a", "b"}}};
        backend().respond(
            "GET", AppConstants::configUri,
            ScriptedResponse::gzip(200, gzipped(QByteArray::fromStdString(json::serialize(body))),
                                   "application/json"));
        const Response r = awaitTask(client().getData(AppConstants::configUri, false));
        QCOMPARE(r.statusCode, std::optional<int>(200));
        QCOMPARE(r.body, body);
    }

    // Qt reports a body it cannot decompress beside the answer's 200: the answer is a failed
    // read, not an empty text or the compressed bytes passed off as the body, and not tried
    // again.
    void aCompressedBodyThatCannotBeReadIsAFailedRead_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("write");
        QTest::addColumn<bool>("handleError");
        // 256 MiB of zeros in a quarter of a megabyte.
        const QByteArray bomb = gzipped(QByteArray(1024 * 1024, '\0'), 256);
        QTest::newRow("corrupt, read") << corruptGzip << false << false;
        QTest::newRow("corrupt, write") << corruptGzip << true << false;
        QTest::newRow("corrupt, reported by the client") << corruptGzip << false << true;
        QTest::newRow("bomb, read") << bomb << false << false;
        QTest::newRow("bomb, write") << bomb << true << false;
    }
    void aCompressedBodyThatCannotBeReadIsAFailedRead() {
        QFETCH(QByteArray, body);
        QFETCH(bool, write);
        QFETCH(bool, handleError);
        backend().respond(write ? "POST" : "GET", "/api/v1/vendor/packed",
                          ScriptedResponse::gzip(200, body, "application/json"));
        const Response r =
            write ? awaitTask(client().postData("/api/v1/vendor/packed", Json::object(),
                                                std::nullopt, handleError))
                  : awaitTask(client().getData("/api/v1/vendor/packed", handleError));
        QVERIFY(!r.isSuccessStatus());
        QCOMPARE(backend().requestCount("/api/v1/vendor/packed"), 1);
        if (handleError) {
            QCOMPARE(r.statusCode, std::nullopt);
            QCOMPARE(_snackbar->custom.size(), 1);
            QCOMPARE(_snackbar->custom.first().message, Response::unreadableBodyText);
        } else {
            QCOMPARE(r.statusCode, std::optional<int>(1));
            QCOMPARE(r.statusText, std::optional<QString>(Response::unreadableBodyText));
        }
    }

    void anAnswerAtTheLimitIsRead() {
        const QByteArray body = "[\"" + QByteArray(4096 - 4, 'x') + "\"]";
        QCOMPARE(body.size(), 4096);
        restartWith(4096);
        backend().respond("GET", "/api/v1/vendor/fits",
                          ScriptedResponse::text(200, body, "application/json"));
        const Response r = awaitTask(client().getData("/api/v1/vendor/fits"));
        QCOMPARE(r.statusCode, std::optional<int>(200));
        QCOMPARE(r.body.at(0).get<std::string>().size(), size_t(4092));
    }

    void aRefusedAnswerIsReportedByTheClientWhenAskedTo() {
        restartWith(1024);
        backend().respond(
            "GET", "/api/v1/vendor/big",
            ScriptedResponse::text(200, QByteArray(5000, ' ') + "1", "application/json"));
        const Response r = awaitTask(client().getData("/api/v1/vendor/big"));
        QCOMPARE(r.statusCode, std::nullopt);
        QCOMPARE(_snackbar->custom.size(), 1);
        QCOMPARE(_snackbar->custom.first().message, Response::answerTooLargeText.arg("1 KB"));
    }

    void invalidUtf8ReachesTheCallerAsTheAnswer_data() {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("name");
        QTest::newRow("json without a charset")
            << QByteArray("application/json") << QByteArray("{\"nome\":\"Caf\xe9\"}")
            << QStringLiteral("Caf\uFFFD");
        QTest::newRow("json declared utf-8")
            << QByteArray("application/json; charset=utf-8") << QByteArray("{\"nome\":\"P\xc3\"}")
            << QStringLiteral("P\uFFFD");
    }
    void invalidUtf8ReachesTheCallerAsTheAnswer() {
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, name);
        backend().respond("GET", AppConstants::profileUri,
                          ScriptedResponse::text(200, bytes, contentType));
        const Response r = awaitTask(client().getData(AppConstants::profileUri, false));
        QCOMPARE(r.statusCode, std::optional<int>(200));
        QVERIFY(r.statusText != noInternetText);
        QVERIFY(r.body.is_object());
        QCOMPARE(json::toQString(r.body.at("nome")), name);
        QCOMPARE(backend().requestCount(AppConstants::profileUri), 1);
    }

    void anInvalidUtf8ErrorAnswerKeepsItsMessage() {
        backend().respond(
            "POST", "/api/v1/vendor/x",
            ScriptedResponse::text(422, "{\"message\":\"inv\xe1lido\"}", "application/json"));
        const Response r =
            awaitTask(client().postData("/api/v1/vendor/x", Json::object(), std::nullopt, false));
        QCOMPARE(r.statusCode, std::optional<int>(422));
        QCOMPARE(r.statusText, std::optional<QString>(QStringLiteral("inv\uFFFDlido")));
    }
};

}  // namespace UntrustedAnswersTest

QTEST_GUILESS_MAIN(UntrustedAnswersTest::TestUntrustedAnswers)
#include "tst_untrusted_answers.moc"
