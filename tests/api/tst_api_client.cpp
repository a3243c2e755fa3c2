/*
 * Drives an ApiClient through HTTP exchanges with a scripted back end on this machine and checks
 * what was sent, what came back as a Response, what was logged and what the user was shown. init()
 * builds a fresh ApiFixture and borrows its parts; a test that sets a token or language does so
 * before makeClient(), since the client reads them when it is made. Held answers keep requests in
 * flight while sharing, queueing and account changes are examined, and a frozen Clock steers cache
 * ages and marks log entries. cleanup() releases what is held and waits for an idle client before
 * tearing down.
 */
#include <QtTest>

#include <QDir>
#include <QTemporaryDir>

#include "api/api_checker.h"
#include "api/api_client.h"
#include "api/auth_token_store.h"
#include "features/auth/auth_registration.h"
#include "features/auth/controllers/auth_controller.h"
#include "helper/get_di.h"
#include "support/api_fixture.h"
#include "support/fake_navigator.h"
#include "support/recording_snackbar_sink.h"
#include "support/task_runner.h"
#include "support/when_due.h"
#include "util/app_constants.h"
#include "util/app_logger.h"
#include "util/clock.h"
#include "util/json.h"
#include "util/preferences_store.h"

namespace ApiClientTest {

namespace {

// The paths stand for the client's ways of caching: pixConfig and paymentMethods are settings
// paths, currentOrders is a polling path, and profile is not cached at all. Swapping one for
// another changes the request counts the tests expect.
const QString pixConfig = QStringLiteral("/api/v1/vendor/pix-config");
const QString paymentMethods = QStringLiteral("/api/v1/vendor/payment-methods");
const QString currentOrders = QStringLiteral("/api/v1/vendor/current-orders");
const QString profile = QStringLiteral("/api/v1/vendor/profile");
// Together with status code 1 this text is how the client reports that no answer came; no HTTP
// answer has the status 1.
const QString offlineText =
    QStringLiteral("Connection to API server failed due to internet connection");

// The client's log entries written since a marker, found by the unique moment the test froze the
// clock at (the log's own requests-per-minute line is left out).
QList<LogEntry> logsAt(const QDateTime& moment) {
    // AppLogger is one instance for the whole run, so entries of earlier tests are still in it.
    // Comparing the time exactly works only while the clock stays frozen during the calls under
    // test.
    QList<LogEntry> out;
    for (const LogEntry& e : AppLogger::instance().memoryLogs())
        if (e.time == moment && !e.message.startsWith("REQS/min")) out.append(e);
    return out;
}

// The static counter moves on by an hour per call, 01:00 and then 02:00 on the same day, so two
// calls never return the same moment.
QDateTime uniqueMoment() {
    static qint64 n = 0;
    return QDateTime(QDate(2030, 1, 1), QTime(0, 0)).addSecs(3600 * ++n);
}

// The back end records requests of every method under a path. This counts the GETs alone, for
// paths that a test both reads and writes.
int getsTo(const BackendDouble& backend, const QString& path) {
    int n = 0;
    for (const auto& r : backend.requestsTo(path)) n += r.method == "GET";
    return n;
}

// HTTP header names ignore case, so they are lowered for comparison; the order in which they
// arrived is kept.
QList<QByteArray> headerNames(const RecordedRequest& r) {
    QList<QByteArray> names;
    for (const auto& h : r.headers) names.append(h.first.toLower());
    return names;
}

// Parsing from text keeps the keys as written, which matters for payloads where "code" has to come
// before "message".
Json body(const char* text) {
    return Json::parse(text);
}

}  // namespace

// The slots share the fields below, which init() fills before and cleanup() empties after every
// test row. Most pointers are borrowed from _api, but a test may point _client and _backend at
// objects of its own, and get() and cleanup() then follow them.
class TestApiClient : public QObject {
    Q_OBJECT

    std::unique_ptr<ApiFixture> _api;
    // Borrowed, never deleted through these pointers: the fixture owns the objects, or _ownBackend
    // and _ownClient do once a test has switched over.
    PreferencesStore* _store = nullptr;
    FakeSecretStore* _secrets = nullptr;
    BackendDouble* _backend = nullptr;
    ApiClient* _client = nullptr;
    // For the cases that stand a server or a client of their own up.
    std::unique_ptr<BackendDouble> _ownBackend;
    // Declared after _ownBackend, so it would also be destroyed before it; cleanup() resets the
    // two in the same order.
    std::unique_ptr<ApiClient> _ownClient;
    // Records the messages that would be shown to the user, so a test can check that one appeared,
    // or that none did.
    std::unique_ptr<RecordingSnackbarSink> _snackbar;

    // The client as a start makes it, reading what the store and the secrets hold now.
    ApiClient& makeClient(std::optional<ApiClientOptions> options = std::nullopt) {
        // _client has to follow the restarted client, because get() and the idle check in
        // cleanup() go through it.
        _client = &_api->restartClient(options ? *options : ApiFixture::fastOptions());
        return *_client;
    }

    // The account store over the same client, registered as the wiring registers it.
    AuthController& registerAuth() {
        // The aliasing constructor with an empty owner gives a shared_ptr that points at the
        // object but owns nothing, so the registry cannot delete what belongs to the fixture. In
        // return the objects must outlive the registry's entries, which is why cleanup() calls
        // Get::reset() before _api.reset().
        const auto borrowed = [](auto& object) {
            using T = std::remove_reference_t<decltype(object)>;
            return std::shared_ptr<T>(std::shared_ptr<T>(), &object);
        };
        Get::put<ApiClient>(borrowed(*_client));
        Get::put<PreferencesStore>(borrowed(*_store));
        // FakeSecretStore is registered under its interface type, so the pointer is converted
        // first.
        Get::put<SecretStore>(std::shared_ptr<SecretStore>(borrowed(*_secrets)));
        // Everything put so far must be in place before the controller is looked up. The call that
        // follows needs its leading "::", since this method hides the free function of the same
        // name.
        Get::putNew<AuthTokenStore>(_secrets);
        ::registerAuth();
        return Get::find<AuthController>();
    }

    // Waits until the call has ended. With handleError true a failure is reported and the caller
    // receives an emptied Response; with false the status and body come back as they are, so tests
    // that inspect an error answer pass false.
    Response get(const QString& path, bool handleError = true) {
        return awaitTask(_client->getData(path, handleError));
    }

private Q_SLOTS:
    // The registry, the clock and the count of 401 answers belong to the whole process and not to
    // this object, so they are reset before a test as well as after it.
    void init() {
        Get::reset();
        Clock::reset();
        ApiChecker::resetUnauthorizedCount();
        _api = std::make_unique<ApiFixture>();
        // On failure this macro returns at once, with _backend and _client still null; cleanup()
        // therefore asks before it uses them.
        QVERIFY(_api->ready());
        _store = &_api->store();
        _secrets = &_api->secrets();
        _backend = &_api->backend();
        _client = &_api->client();
        _snackbar = std::make_unique<RecordingSnackbarSink>();
    }

    void cleanup() {
        // Held answers must go first: a request waiting for one would stay in progress, and the
        // idle check below would run into its time limit.
        if (_backend) _backend->releaseHeld();
        if (_backend && _client)
            QTRY_VERIFY(_backend->inProgress() == 0 && _client->requestsRunning() == 0 &&
                        _client->requestsWaiting() == 0);
        // The order of tearing down matters. The registry goes first, as it holds pointers into
        // the fixture, then the client of the test's own, which uses the fixture's store and
        // secrets, and the fixture itself only after them.
        Get::reset();
        _ownClient.reset();
        _ownBackend.reset();
        _client = nullptr;
        _backend = nullptr;
        _api.reset();
        _snackbar.reset();
        Clock::reset();
        ApiChecker::resetUnauthorizedCount();
    }

    // ---- headers ----------------------------------------------------------------------------

    void mainHeadersGoOutInOrderWithTokenAndLanguage() {
        _secrets->values.insert(AppConstants::tokenKey, "tok-123");
        _store->setString(AppConstants::languageCodeKey, "en");
        makeClient();
        _backend->respond("GET", profile, ScriptedResponse::json(200, {{"ok", true}}));
        QVERIFY(get(profile).hasStatus(200));
        const RecordedRequest r = _backend->requests().first();
        QCOMPARE(r.header("Content-Type"), QByteArray("application/json; charset=UTF-8"));
        QCOMPARE(r.header("Accept"), QByteArray("application/json"));
        QCOMPARE(r.header("X-localization"), QByteArray("en"));
        QCOMPARE(r.header("Authorization"), QByteArray("Bearer tok-123"));
        // indexOf gives -1 for a missing name, which would pass the first "less than" unnoticed;
        // the comparisons above have already shown that all four headers are there.
        const auto names = headerNames(r);
        QVERIFY(names.indexOf("content-type") < names.indexOf("accept"));
        QVERIFY(names.indexOf("accept") < names.indexOf("x-localization"));
        QVERIFY(names.indexOf("x-localization") < names.indexOf("authorization"));
        QVERIFY(!r.hasHeader("Cookie"));
    }

    // Without a stored token the header still goes out, with the word "null" in its place, and the
    // language falls back to pt-BR. Comparing the whole HeaderSet also fixes the order.
    void withoutTokenOrLanguageTheDefaultsStand() {
        makeClient();
        const HeaderSet expected{{"Content-Type", "application/json; charset=UTF-8"},
                                 {"Accept", "application/json"},
                                 {"X-localization", "pt-BR"},
                                 {"Authorization", "Bearer null"}};
        QCOMPARE(_client->mainHeaders(), expected);
        // An empty stored token is a token: it is sent as it is.
        _secrets->values.insert(AppConstants::tokenKey, "");
        makeClient();
        // Authorization is the last of the main headers. Here its value ends after the blank,
        // which sets an empty token apart from a missing one, sent as "Bearer null".
        QCOMPARE(_client->mainHeaders().last().second, QString("Bearer "));
    }

    // Headers given with a call take the place of the whole main set and are not merged into it: a
    // caller that passes its own and needs the token has to add Authorization itself.
    void postWithOwnHeadersReplacesTheMainOnes() {
        makeClient();
        _backend->respond("POST", "/x", ScriptedResponse::json(200, Json::object()));
        const HeaderSet own{{"Accept", "text/plain"}, {"X-Own", "1"}};
        QVERIFY(awaitTask(_client->postData("/x", {{"b", 1}, {"a", 2}}, own)).hasStatus(200));
        const RecordedRequest r = _backend->requests().first();
        QCOMPARE(r.header("X-Own"), QByteArray("1"));
        QCOMPARE(r.header("Accept"), QByteArray("text/plain"));
        QVERIFY(!r.hasHeader("Authorization"));
        QVERIFY(!r.hasHeader("X-localization"));
        // The body keeps the key order it was given.
        QCOMPARE(r.body, QByteArray(R"({"b":1,"a":2})"));
    }

    // ---- caches -----------------------------------------------------------------------------

    void cacheHitsAndMisses_data() {
        // The same GET is made twice with the clock moved by ageMs in between. One expected
        // request means the second call was served from the cache, two that it went to the back
        // end.
        QTest::addColumn<QString>("path");
        QTest::addColumn<qint64>("ageMs");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("expectedRequests");
        // A settings entry lives for 300,000 ms, five minutes. At 299,999 it is still used, and at
        // exactly 300,000 it is not, so the age has to be below the limit.
        QTest::newRow("settings path, fresh") << pixConfig << 299'999LL << 200 << 1;
        QTest::newRow("settings path, at the age limit") << pixConfig << 300'000LL << 200 << 2;
        // Settings paths are matched whole, so a query makes this a different, uncached path.
        QTest::newRow("settings path with a query is not cached")
            << pixConfig + "?restaurant=1" << 0LL << 200 << 2;
        QTest::newRow("fiscal settings")
            << QString("/api/v1/vendor/fiscal-settings") << 1'000LL << 200 << 1;
        // Polling paths are matched by their beginning, so a query does not keep them out of the
        // cache. Their limit is 2,000 ms, with 1,999 the last age that is served.
        QTest::newRow("polling prefix with a query")
            << currentOrders + "?status=all" << 1'999LL << 200 << 1;
        QTest::newRow("polling prefix, old") << currentOrders << 2'000LL << 200 << 2;
        QTest::newRow("caixa ativo") << QString("/api/v1/vendor/caixa/ativo") << 500LL << 200 << 1;
        QTest::newRow("settings path is not a polling prefix")
            << paymentMethods + "/extra" << 0LL << 200 << 2;
        QTest::newRow("ordinary path") << profile << 0LL << 200 << 2;
        QTest::newRow("error answer is not cached") << pixConfig << 0LL << 500 << 2;
        // Success is not limited to 200: a 201 is kept as well, while the 500 in the row before is
        // not.
        QTest::newRow("201 is cached") << currentOrders << 0LL << 201 << 1;
    }

    void cacheHitsAndMisses() {
        QFETCH(QString, path);
        QFETCH(qint64, ageMs);
        QFETCH(int, status);
        QFETCH(int, expectedRequests);
        makeClient();
        // The back end is scripted and counted by path without the query, so "/a?b=1" has to
        // become "/a" here.
        const QString bare = path.section('?', 0, 0);
        _backend->respond("GET", bare, ScriptedResponse::json(status, {{"n", 1}}));
        // With the clock frozen the entry's age at the second call is exactly ageMs, however long
        // the calls take; the rows one millisecond apart depend on it.
        Clock::set(uniqueMoment());
        // Reporting is off so that the 500 row gets its status and body back instead of an emptied
        // Response.
        const Response first = get(path, false);
        QCOMPARE(first.statusCode, std::optional<int>(status));
        Clock::advance(ageMs);
        const Response second = get(path, false);
        QCOMPARE(second.statusCode, std::optional<int>(status));
        QCOMPARE(second.body, first.body);
        // A 500 is an answer, never retried: one request per call.
        QCOMPARE(_backend->requestCount(bare), expectedRequests);
    }

    // Three entries are filled: the settings path that is written to, another settings path, and a
    // polling path. The second round of reads shows which of them the write removed.
    void aWriteEmptiesThePollingCacheAndItsOwnSettingsEntry() {
        makeClient();
        for (const QString& p : {pixConfig, paymentMethods, currentOrders})
            _backend->respond("GET", p, ScriptedResponse::json(200, {{"path", p.toStdString()}}));
        // The write is refused with a 422, so it also shows that the entries go when the server
        // did not accept the change.
        _backend->respond("POST", pixConfig, ScriptedResponse::json(422, {{"message", "no"}}));
        Clock::set(uniqueMoment());
        for (const QString& p : {pixConfig, paymentMethods, currentOrders}) get(p);
        QCOMPARE(_backend->requestCount(), 3);
        // Whatever the write's outcome, its path's entry and the polling cache go.
        awaitTask(_client->postData(pixConfig, Json::object(), std::nullopt, false));
        for (const QString& p : {pixConfig, paymentMethods, currentOrders}) get(p);
        // The POST went to this path too, so a plain requestCount would give 3. Two GETs mean the
        // entry was gone; paymentMethods stays at one because another path was written.
        QCOMPARE(getsTo(*_backend, pixConfig), 2);
        QCOMPARE(getsTo(*_backend, currentOrders), 2);
        QCOMPARE(getsTo(*_backend, paymentMethods), 1);
    }

    // A write whose answer was lost may have been made: a poll kept from before it would show the
    // board as it was, and the order would be moved again. The settings entries stay, to stand in
    // for their reads while the back end is out.
    void aWriteWithoutAnAnswerEmptiesThePollingCacheButKeepsTheSettings() {
        makeClient();
        _backend->respond("GET", currentOrders, ScriptedResponse::json(200, {{"n", 1}}));
        _backend->respond("GET", pixConfig, ScriptedResponse::json(200, {{"pix", 1}}));
        // The connection closes without an answer, which leaves open whether the server carried
        // the write out.
        _backend->respond("POST", pixConfig, ScriptedResponse::dropped());
        Clock::set(uniqueMoment());
        get(currentOrders);
        get(pixConfig);
        const Response write = awaitTask(_client->postData(pixConfig, Json::object()));
        // Status 1 confirms that the write ended without an answer, the case the two counts below
        // are about.
        QCOMPARE(write.statusCode, std::optional<int>(1));
        get(currentOrders);
        get(pixConfig);
        QCOMPARE(getsTo(*_backend, currentOrders), 2);
        // The clock has not moved, so the kept entry is still fresh and serves the second read
        // without a request.
        QCOMPARE(getsTo(*_backend, pixConfig), 1);
    }

    // ---- sharing, limit and queue -------------------------------------------------------------

    void identicalGetsInFlightShareOneRequest() {
        makeClient();
        // The answer is held back so that the first request is surely still in flight when the
        // other calls are made.
        _backend->respond("GET", profile, ScriptedResponse::json(200, {{"id", 7}}).held());
        auto a = startTask(_client->getData(profile));
        auto b = startTask(_client->getData(profile));
        // Another error mode is another call.
        auto c = startTask(_client->getData(profile, false));
        QVERIFY(_backend->waitForHeld(2));
        // A third request, were the join missing, would come with the other two.
        QTest::qWait(50);
        // The first two calls share one request; the third asks for another error mode, which
        // changes what the caller gets back, and so has a request of its own.
        QCOMPARE(_backend->requestCount(profile), 2);
        _backend->releaseHeld();
        QVERIFY(a.wait() && b.wait() && c.wait());
        QCOMPARE(a.result().body, Json({{"id", 7}}));
        // Both callers of the shared request receive the same answer, not only the one that
        // started it.
        QCOMPARE(b.result().body, a.result().body);
        QCOMPARE(b.result().statusCode, a.result().statusCode);
        // Ended requests are no longer joined.
        _backend->respond("GET", profile, ScriptedResponse::json(200, {{"id", 7}}));
        QVERIFY(get(profile).hasStatus(200));
        // Two requests from before and one new one: sharing ends with the request, and profile is
        // not cached, so a later call goes out again.
        QCOMPARE(_backend->requestCount(profile), 3);
    }

    // Two callers wait for one request with reporting on. The failure is handled once for the
    // request and not once per caller, or the user would see the same message twice.
    void aFailedSharedGetIsReportedOnce() {
        makeClient();
        _backend->respond("GET", "/e",
                          ScriptedResponse::json(400, {{"message", "recusado"}}).held());
        auto a = startTask(_client->getData("/e"));
        auto b = startTask(_client->getData("/e"));
        QVERIFY(_backend->waitForHeld(1));
        _backend->releaseHeld();
        QVERIFY(a.wait() && b.wait());
        QCOMPARE(_snackbar->custom.size(), 1);
        QCOMPARE(_snackbar->custom.first().message, QString("recusado"));
        // The caller that only joined gets the emptied Response of a reported failure too.
        QVERIFY(!b.result().statusCode);
    }

    void atMostFourRunAndTheFifthWaitsForTheFirstToEnd() {
        makeClient();
        // Answers are held so that the slots stay taken until the test lets them go.
        _backend->onPrefix("GET", "/slow/", [](const RecordedRequest& r) {
            return ScriptedResponse::json(200, {{"path", r.path.toStdString()}}).held();
        });
        const QString pinpdv = AppConstants::pinpdvChargeStatusUri("42");
        _backend->respond("GET", pinpdv, ScriptedResponse::json(200, {{"pin", 1}}).held());
        QList<StartedTask<Response>> tasks;
        for (int i = 1; i <= 5; ++i)
            tasks.append(startTask(_client->getData("/slow/" + QString::number(i))));
        // Started last, after the fifth ordinary request is already queued, and still sent at
        // once.
        auto card = startTask(_client->getData(pinpdv));
        // The card terminal's request does not queue behind the others.
        QVERIFY(_backend->waitForRequestsTo(pinpdv, 1));
        // Five held answers are the four ordinary requests in their slots and the card terminal's
        // one beside them.
        QVERIFY(_backend->waitForHeld(5));
        QTRY_COMPARE(_client->requestsWaiting(), 1);
        QCOMPARE(_backend->requestCount("/slow/5"), 0);
        QCOMPARE(_client->requestsWaiting(), 1);
        // requestsRunning counts the card terminal's request as well, so 5 does not contradict the
        // limit of four for the others.
        QCOMPARE(_client->requestsRunning(), 5);
        // The first to end lets the waiting one in, in the order of arrival.
        QVERIFY(_backend->releaseOldestHeld());
        // The oldest held answer belongs to /slow/1, so it is the first task that ends and frees a
        // slot for /slow/5.
        QVERIFY(tasks[0].wait());
        QVERIFY(_backend->waitForRequestsTo("/slow/5", 1));
        // The most at any time stays 5: when /slow/5 went in, three ordinary requests and the card
        // terminal's one were running.
        QCOMPARE(_backend->maxInProgress(), 5);
        _backend->releaseHeld();
        for (auto& t : tasks) QVERIFY(t.wait());
        QVERIFY(card.wait());
        QCOMPARE(_client->requestsRunning(), 0);
    }

    // Four held reads fill the slots. Then the four writing methods are sent to card terminal
    // paths to see which of them go past the queue.
    void cardTerminalWritesPassOnlyAsPostOrDelete() {
        makeClient();
        _backend->onPrefix("GET", "/slow/", [](const RecordedRequest&) {
            return ScriptedResponse::json(200, Json::object()).held();
        });
        // Answered at once and for any method, so only the client's queue can delay these
        // requests.
        _backend->onPrefix("*", "/api/v1/vendor/pinpdv/", [](const RecordedRequest&) {
            return ScriptedResponse::json(200, Json::object());
        });
        QList<StartedTask<Response>> slow;
        for (int i = 1; i <= 4; ++i)
            slow.append(startTask(_client->getData("/slow/" + QString::number(i))));
        QVERIFY(_backend->waitForHeld(4));
        const QString putPath = AppConstants::pinpdvExpressUri + "/1";
        auto put = startTask(_client->putData(putPath, Json::object()));
        auto patch = startTask(_client->patchData(putPath, Json::object()));
        // PUT and PATCH wait although their path is a card terminal one: the method counts as well
        // as the path.
        QTRY_COMPARE(_client->requestsWaiting(), 2);
        QCOMPARE(_backend->requestCount(putPath), 0);
        // Card-terminal POSTs and DELETEs pass them; each end lets the first waiter in.
        auto del = startTask(_client->deleteData(AppConstants::pinpdvPresaleUri + "/1"));
        auto post = startTask(_client->postData(AppConstants::pinpdvChargeUri, Json::object()));
        // All four end while the slow reads are still held. PUT and PATCH can therefore only have
        // been let in by the end of the DELETE and the POST, not by a freed read.
        QVERIFY(post.wait() && del.wait() && put.wait() && patch.wait());
        QVERIFY(post.result().hasStatus(200));
        QStringList order;
        // The reads that fill the slots are left out; what remains is the order of arrival at the
        // back end.
        for (const auto& r : _backend->requests())
            if (!r.path.startsWith("/slow/")) order.append(r.method);
        // PUT and PATCH were started first and arrive last, in their own order of waiting.
        QCOMPARE(order, (QStringList{"DELETE", "POST", "PUT", "PATCH"}));
        _backend->releaseHeld();
        for (auto& t : slow) QVERIFY(t.wait());
    }

    // ---- time-outs and retries ----------------------------------------------------------------

    void aReadIsTriedFourTimesWithTheWaitsBetween() {
        ApiClientOptions o = ApiFixture::fastOptions();
        // The answer comes after 2,000 ms, so a try limited to 150 ms runs out every time. The
        // differing waits make a wait taken out of order show up.
        o.tryTimeoutMs = 150;
        o.retryWaitsMs = {100, 200, 300};
        makeClient(o);
        _backend->respond("GET", "/slow",
                          ScriptedResponse::json(200, Json::object()).delayed(2000));
        const QDateTime moment = uniqueMoment();
        Clock::set(moment);
        // Try k + 1 is sent only after k tries and k waits (150 + 100, + 150 + 200, + 150 + 300
        // ms): a look at nine tenths of that, started before the first try, falls due before the
        // client's own timers for it and finds no more than k requests at the double, however
        // late a busy machine runs them. Without the waits, a try would come too early.
        const QList<int> waits = o.retryWaitsMs;
        std::vector<std::unique_ptr<WhenDue>> looks;
        int schedule = 0;
        // Three looks watch the gaps before tries 2, 3 and 4. The tries and waits add up to 250,
        // 600 and 1,050 ms, so the looks fall due at 225, 540 and 945 ms.
        for (int k = 1; k < 4; ++k) {
            schedule += o.tryTimeoutMs + waits[k - 1];
            looks.push_back(std::make_unique<WhenDue>(
                schedule * 9 / 10, [this, k] { return _backend->requestCount("/slow") <= k; }));
        }
        const Response r = get("/slow");
        QCOMPARE(r.statusCode, std::optional<int>(1));
        QCOMPARE(r.statusText, std::optional<QString>(offlineText));
        QVERIFY(r.body.is_null());
        QVERIFY(r.headers.isEmpty());
        QCOMPARE(_backend->requestsTo("/slow").size(), 4);
        for (std::size_t k = 0; k < looks.size(); ++k) {
            // looks[0] guards the second try, hence k + 2 in the message. They are read only after
            // the call has ended, so that checking them does not disturb its timing.
            QVERIFY(looks[k]->wait());
            QVERIFY2(looks[k]->held(), qPrintable(QStringLiteral("try %1 came early").arg(k + 2)));
        }
        // A lost connection shows no snackbar here, although reporting was on.
        QVERIFY(_snackbar->custom.isEmpty());
        const auto logs = logsAt(moment);
        // Four tries make one log entry: the call is logged, not its tries.
        QCOMPARE(logs.size(), 1);
        QCOMPARE(logs.first().message, QString("GET /slow"));
        QVERIFY(logs.first().detail->startsWith("sem internet: "));
        QCOMPARE(logs.first().level, LogLevel::error);
    }

    void aReadSucceedsOnALaterTry() {
        makeClient();
        // The first try is closed without an answer, the second is cut inside its body, and the
        // third succeeds.
        _backend->respondSequence(
            "GET", profile,
            {ScriptedResponse::dropped(),
             [] {
                 // Set up in a lambda because the cut needs fields of its own. The head with
                 // status 200 gets through, but the body stops after 5 bytes, and that must not
                 // count as an answer.
                 auto r = ScriptedResponse::json(200, {{"id", 2}, {"more", "..."}});
                 r.drop = ScriptedResponse::Drop::midBody;
                 r.dropAfterBytes = 5;
                 return r;
             }(),
             ScriptedResponse::json(200, {{"id", 1}})});
        const Response r = get(profile);
        QVERIFY(r.hasStatus(200));
        // The cut answer has id 2 and another key, so id 1 alone proves that nothing of it was
        // kept.
        QCOMPARE(QString::fromStdString(r.body.dump()), QString(R"({"id":1})"));
        QCOMPARE(_backend->requestCount(profile), 3);
    }

    void aWriteIsNotSentAgainOnceItMayHaveArrived_data() {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<int>("failure");  // 0 time-out, 1 dropped before the head, 2 mid-body
        // Five ways of writing times three failures make 15 rows. In none of them can the client
        // know that the server did nothing, so it must not repeat the write.
        for (const QByteArray m : {"POST", "PUT", "PATCH", "DELETE", "MULTIPART"}) {
            QTest::newRow(m + " time-out") << m << 0;
            QTest::newRow(m + " dropped") << m << 1;
            QTest::newRow(m + " mid-body") << m << 2;
        }
    }

    void aWriteIsNotSentAgainOnceItMayHaveArrived() {
        QFETCH(QByteArray, method);
        QFETCH(int, failure);
        ApiClientOptions o = ApiFixture::fastOptions();
        // Long enough for the request to reach the double on a busy machine before the try ends:
        // the double answers on this thread, so a loaded loop reads the request late.
        o.tryTimeoutMs = 2'000;
        makeClient(o);
        ScriptedResponse answer = ScriptedResponse::json(200, {{"message", "feito"}});
        // Ten seconds lie far beyond the two seconds a try may take, so the try ends by time-out
        // with the request already delivered.
        if (failure == 0) answer.delayMs = 10'000;
        if (failure == 1) answer = ScriptedResponse::dropped();
        // The comma operator puts both assignments under the one condition.
        if (failure == 2) answer.drop = ScriptedResponse::Drop::midBody, answer.dropAfterBytes = 4;
        // A multipart upload is a POST on the wire, so the back end has to be scripted for that
        // method.
        const QByteArray wire = method == "MULTIPART" ? QByteArray("POST") : method;
        _backend->respond(wire, "/w", answer);
        Response r;
        if (method == "POST") r = awaitTask(_client->postData("/w", {{"a", 1}}));
        if (method == "PUT") r = awaitTask(_client->putData("/w", {{"a", 1}}));
        if (method == "PATCH") r = awaitTask(_client->patchData("/w", {{"a", 1}}));
        if (method == "DELETE") r = awaitTask(_client->deleteData("/w"));
        if (method == "MULTIPART")
            r = awaitTask(_client->postMultipartData("/w", {{"a", "1"}}, {}));
        // The caller sees the same offline result as for a read that failed on all its tries.
        QCOMPARE(r.statusCode, std::optional<int>(1));
        QCOMPARE(r.statusText, std::optional<QString>(offlineText));
        // Well past the retry waits: no second try came.
        QTest::qWait(150);
        QCOMPARE(_backend->requestCount("/w"), 1);
    }

    // A refused connection proves that the request never arrived, so repeating it cannot carry the
    // write out twice. This is the counterpart to the writes that are sent only once.
    void aRefusedWriteIsTriedAgain() {
        // The first try finds nobody listening (the closed double keeps its port from others);
        // the server is up again before the second.
        const quint16 port = _backend->port();
        _backend->close();
        ApiClientOptions o = ApiFixture::fastOptions();
        // The waits are long so that a look at 500 ms lies well inside the first of them.
        o.retryWaitsMs = {1000, 1000, 1000};
        // A client of the test's own is tied to the fixed port, so that the second server can take
        // over the address of the first.
        _ownClient = std::make_unique<ApiClient>(QString("http://127.0.0.1:%1").arg(port), *_store,
                                                 _secrets, o);
        _client = _ownClient.get();
        // Inside the first retry wait: the look falls due before the client's wait ends, so
        // the server is up when the second try comes, however late a busy machine runs both.
        bool upAgain = false;
        // Started before the write, so its 500 ms end ahead of the client's wait of 1,000 ms,
        // which begins only once the first try has failed. The lambda holds references to locals
        // and is waited for in this function.
        const WhenDue insideTheFirstWait(500, [&] {
            _ownBackend = std::make_unique<BackendDouble>();
            _ownBackend->respond("POST", "/w", ScriptedResponse::json(201, {{"id", 9}}));
            upAgain = _ownBackend->listen(port);
            return upAgain;
        });
        auto write = startTask(_client->postData("/w", {{"a", 1}}));
        QVERIFY(insideTheFirstWait.wait());
        QVERIFY(upAgain);
        // From here on the counts and the idle check in cleanup() must look at the server that is
        // really answering.
        _backend = _ownBackend.get();
        // The new server is up but has seen nothing yet: the second try is still waiting. The
        // later count of 1 is therefore that try.
        QCOMPARE(_backend->requestCount("/w"), 0);
        QVERIFY(write.wait());
        QVERIFY(write.result().hasStatus(201));
        QCOMPARE(_backend->requestCount("/w"), 1);
    }

    // A 503 is still an answer. Only the lack of one leads to another try, even for a read.
    void anErrorAnswerIsNeverRetried() {
        makeClient();
        _backend->respond("GET", "/boom",
                          ScriptedResponse::text(503, "<html>down</html>", "text/html"));
        const Response r = get("/boom", false);
        QVERIFY(r.hasStatus(503));
        QCOMPARE(_backend->requestCount("/boom"), 1);
    }

    // ---- offline --------------------------------------------------------------------------------

    void offlineASettingsPathAnswersItsOldEntry() {
        makeClient();
        _backend->respond("GET", pixConfig, ScriptedResponse::json(200, {{"chave", "abc"}}));
        _backend->respond("GET", profile, ScriptedResponse::json(200, {{"id", 1}}));
        Clock::set(uniqueMoment());
        QVERIFY(get(pixConfig).hasStatus(200));
        QVERIFY(get(profile).hasStatus(200));
        _backend->close();
        // Five hours are far past the five-minute limit, so the entry cannot be served as a fresh
        // one and the client has to find the back end gone first.
        Clock::advance(5LL * 3600 * 1000);
        const Response old = get(pixConfig);
        QVERIFY(old.hasStatus(200));
        QCOMPARE(old.body, Json({{"chave", "abc"}}));
        const Response none = get(profile);
        QCOMPARE(none.statusCode, std::optional<int>(1));
        QCOMPARE(none.statusText, std::optional<QString>(offlineText));
        QVERIFY(!none.bodyText());
        QVERIFY(_snackbar->custom.isEmpty());
        // Having no connection says nothing about the token, so it must not count towards signing
        // the user out.
        QCOMPARE(ApiChecker::unauthorizedCount(), 0);
    }

    // ---- multipart ------------------------------------------------------------------------------

    void multipartSendsImagesDocumentsAndFields() {
        makeClient();
        _backend->respond("POST", "/up", ScriptedResponse::json(200, {{"message", "ok"}}));
        QTemporaryDir files;
        // A QVERIFY that fails inside the lambda returns from the lambda only; the test is marked
        // as failed but goes on.
        const auto writeFile = [&](const QString& name, const QByteArray& bytes) {
            QFile f(files.path() + "/" + name);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        };
        // The length is written out because a zero byte stands near the end; without it the data
        // would stop there.
        writeFile("photo.png", QByteArray("\x89PNG\r\n\x1a\n\0\x01", 10));
        writeFile("second.jpg", "jpeg-bytes");
        writeFile("doc.pdf", "%PDF-1.4 data");
        FormFields fields;
        fields.insert({"_method", "put"});
        fields.insert({"name", "Pão de queijo"});
        // "cover" has no file. The part count below shows that it adds no part, not even an empty
        // one.
        const QList<MultipartBody> images{{"image", files.path() + "/photo.png"},
                                          {"cover", std::nullopt},
                                          {"order_proof[]", files.path() + "/second.jpg"}};
        const QList<MultipartDocument> documents{{"documents[]", files.path() + "/doc.pdf"}};
        const Response r = awaitTask(_client->postMultipartData("/up", fields, images, documents));
        QVERIFY(r.hasStatus(200));
        const RecordedRequest req = _backend->requestsTo("/up").first();
        // Only the beginning is compared, as the boundary after it is not known in advance.
        QVERIFY(req.header("Content-Type").startsWith("multipart/form-data; boundary="));
        QCOMPARE(req.header("Authorization"), QByteArray("Bearer null"));
        QCOMPARE(req.header("X-localization"), QByteArray("pt-BR"));
        // Two images, one document and two fields; a part for "cover" would make six.
        QCOMPARE(req.parts.size(), 5);
        QCOMPARE(req.parts[0].name, QString("image"));
        QCOMPARE(req.parts[0].fileName, QString("photo.png"));
        // Files go out with the general binary type, whatever their extension says.
        QCOMPARE(req.parts[0].contentType, QString("application/octet-stream"));
        QCOMPARE(req.parts[0].bytes, QByteArray("\x89PNG\r\n\x1a\n\0\x01", 10));
        QCOMPARE(req.parts[1].name, QString("order_proof[]"));
        QCOMPARE(req.parts[1].fileName, QString("second.jpg"));
        QCOMPARE(req.parts[2].name, QString("documents[]"));
        QCOMPARE(req.parts[2].fileName, QString("doc.pdf"));
        QCOMPARE(req.parts[2].contentType, QString("application/octet-stream"));
        QCOMPARE(req.parts[2].bytes, QByteArray("%PDF-1.4 data"));
        QCOMPARE(req.parts[3].name, QString("_method"));
        QVERIFY(!req.parts[3].isFile);
        QCOMPARE(req.formField("_method"), QString("put"));
        QCOMPARE(req.formField("name"), QString("Pão de queijo"));
        const auto logs = AppLogger::instance().memoryLogs();
        // The log names the call as multipart, which sets it apart from a plain POST to the same
        // path.
        QCOMPARE(logs.last().message, QString("POST(multipart) /up"));
        QCOMPARE(logs.last().detail, std::optional<QString>("200"));
    }

    void multipartFileNamesByPathKind() {
        makeClient();
        _backend->respond("POST", "/up", ScriptedResponse::json(200, Json::object()));
        QTemporaryDir files;
        // A path written with backslashes only: the image keeps it whole as its name, the
        // document takes the last piece.
        const QString odd = QStringLiteral("pasta\\sub\\foto.png");
        {
            // Where "/" is the separator a backslash is an ordinary character, so this makes one
            // file with a long name and no folders.
            QFile f(files.path() + "/" + odd);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("x");
        }
        // The path is relative, so the files' folder has to be the current one while the client
        // opens it. It is set back before the checks, because a failed check leaves the function
        // at once and the next tests would run in the wrong folder.
        const QString previous = QDir::currentPath();
        QDir::setCurrent(files.path());
        const Response r =
            awaitTask(_client->postMultipartData("/up", {}, {{"image", odd}}, {{"document", odd}}));
        QDir::setCurrent(previous);
        QVERIFY(r.hasStatus(200));
        const RecordedRequest req = _backend->requestsTo("/up").first();
        QCOMPARE(req.parts.size(), 2);
        // The same path gives two names: the image keeps the backslashes and the document only
        // "foto.png".
        QCOMPARE(req.parts[0].fileName, odd);
        QCOMPARE(req.parts[1].fileName, QString("foto.png"));
    }

    // The upload is given up as a whole when a file cannot be read: the field "a" is not sent
    // alone, and the caller gets status 1 as for a lost connection.
    void multipartWithAnUnreadableFileSendsNothing() {
        makeClient();
        _backend->respond("POST", "/up", ScriptedResponse::json(200, Json::object()));
        const Response r = awaitTask(_client->postMultipartData(
            "/up", {{"a", "1"}}, {{"image", QString("/nonexistent/quellix/none.png")}}));
        QCOMPARE(r.statusCode, std::optional<int>(1));
        // Nothing may reach the double, not even late.
        QTest::qWait(100);
        QCOMPARE(_backend->requestCount("/up"), 0);
    }

    // ---- answers and their messages
    // --------------------------------------------------------------

    void errorMessageChoice_data() {
        // "rebuilt" is true when a message from the body took the place of the reason phrase. Such
        // a Response is made anew, without headers or body text; otherwise the answer is handed on
        // unchanged.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("rebuilt");
        // A first entry that begins with "code" marks this shape, and the message of that first
        // entry wins over the second.
        QTest::newRow("errors list, code first")
            << 422
            << QByteArray(
                   R"({"errors":[{"code":"email","message":"Primeiro"},{"code":"x","message":"Segundo"}]})")
            << "Primeiro" << true;
        // The same keys the other way round are not recognised, so the reason phrase stays.
        // Payloads must keep their key order for this to work.
        QTest::newRow("errors list, message before code")
            << 422 << QByteArray(R"({"errors":[{"message":"Primeiro","code":"email"}]})")
            << "Unprocessable Entity" << false;
        QTest::newRow("message first")
            << 400 << QByteArray(R"({"message":"Falhou","errors":[]})") << "Falhou" << true;
        // The first key only has to begin with "message" for the body to be chosen; the text comes
        // from the key "message" itself, wherever it stands.
        QTest::newRow("a key beginning with message")
            << 400 << QByteArray(R"({"message_code":7,"message":"Texto"})") << "Texto" << true;
        QTest::newRow("message after another key")
            << 400 << QByteArray(R"({"status":false,"message":"Texto"})") << "Unprocessable Entity"
            << false;
        QTest::newRow("errors object with message first")
            << 400 << QByteArray(R"({"errors":{"message":"Interno","code":"c"}})") << "Interno"
            << true;
        // The first key of the object and the first element of its list are taken: "phone" comes
        // before "email", and "outro" is passed over.
        QTest::newRow("errors object of lists")
            << 422
            << QByteArray(R"({"errors":{"phone":["Telefone inválido","outro"],"email":["x"]}})")
            << "Telefone inválido" << true;
        // An errors object counts even behind other keys, and its value may be plain text instead
        // of a list.
        QTest::newRow("errors object not first")
            << 422 << QByteArray(R"({"success":false,"errors":{"phone":"Sem telefone"}})")
            << "Sem telefone" << true;
        QTest::newRow("errors empty list")
            << 422 << QByteArray(R"({"errors":[]})") << "Unprocessable Entity" << false;
        QTest::newRow("a list body")
            << 500 << QByteArray(R"(["message"])") << "Unprocessable Entity" << false;
        // Anything but a 200 is searched for a message, successful or not, so a 201 is rebuilt
        // while its status stays.
        QTest::newRow("201 with a message is still a success")
            << 201 << QByteArray(R"({"message":"Criado"})") << "Criado" << true;
        QTest::newRow("200 keeps its reason phrase")
            << 200 << QByteArray(R"({"message":"Pronto"})") << "Unprocessable Entity" << false;
    }

    void errorMessageChoice() {
        QFETCH(int, status);
        QFETCH(QByteArray, payload);
        QFETCH(QString, expected);
        QFETCH(bool, rebuilt);
        makeClient();
        ScriptedResponse answer = ScriptedResponse::text(status, payload, "application/json");
        // Every row gets this same reason phrase whatever its status, so an expected text that
        // equals it means "not replaced".
        answer.reason = "Unprocessable Entity";
        _backend->respond("GET", "/e", answer);
        // With reporting on, a failure would come back emptied and there would be nothing to
        // compare.
        const Response r = get("/e", false);
        QCOMPARE(r.statusCode, std::optional<int>(status));
        QCOMPARE(r.statusText, std::optional<QString>(expected));
        QCOMPARE(r.body, Json::parse(payload.toStdString()));
        QCOMPARE(r.headers.isEmpty(), rebuilt);
        QCOMPARE(r.bodyText().has_value(), !rebuilt);
        QVERIFY(_snackbar->custom.isEmpty());
    }

    // With reporting on, the message goes to the snackbar and the caller gets a Response without
    // status or body, so callers cannot learn the cause from it. Switching reporting off gives the
    // opposite: the whole answer and no snackbar.
    void aReportedFailureShowsTheMessageAndHandsBackNothing() {
        makeClient();
        _backend->respond(
            "POST", "/e",
            ScriptedResponse::json(
                422, body(R"({"errors":[{"code":"a","message":"Campo obrigatório"}]})")));
        _backend->respond(
            "GET", "/html",
            ScriptedResponse::text(500, "<html><body>Erro</body></html>", "text/html"));
        const Response r = awaitTask(_client->postData("/e", Json::object()));
        QVERIFY(!r.statusCode);
        // The status text is an empty string and not nullopt, unlike the status code.
        QCOMPARE(r.statusText, std::optional<QString>(""));
        QVERIFY(r.body.is_null());
        QCOMPARE(_snackbar->custom.size(), 1);
        QCOMPARE(_snackbar->custom.first().message, QString("Campo obrigatório"));
        QVERIFY(_snackbar->custom.first().isError);
        get("/html");
        // A page holds no message, so the reason phrase is shown in its place.
        QCOMPARE(_snackbar->custom.last().message, QString("Internal Server Error"));
        // With reporting off, the whole answer comes back.
        const Response page = get("/html", false);
        // A body that is not JSON is handed on as a JSON string with the whole text.
        QCOMPARE(page.body, Json("<html><body>Erro</body></html>"));
        QCOMPARE(page.statusText, std::optional<QString>("Internal Server Error"));
        // Still the two messages from before: the last call reported nothing.
        QCOMPARE(_snackbar->custom.size(), 2);
    }

    void decodingByCharset_data() {
        QTest::addColumn<QString>("contentType");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        // A declared character set that is known decides; without one JSON is read as UTF-8 and
        // the rest as Latin-1.
        QTest::newRow("json defaults to utf-8")
            << "application/json" << QByteArray("\"Jo\xc3\xa3o\"") << "\"João\"";
        QTest::newRow("json with invalid utf-8")
            << "application/json" << QByteArray("{\"a\":\"\xff\"}")
            << QStringLiteral("{\"a\":\"\uFFFD\"}");
        QTest::newRow("text defaults to latin-1")
            << "text/plain" << QByteArray("Jo\xc3\xa3o") << "JoÃ£o";
        // The empty content type means that no such header is sent at all.
        QTest::newRow("no content type is latin-1") << "" << QByteArray("\xe9") << "é";
        QTest::newRow("declared latin-1")
            << "application/json; charset=ISO-8859-1" << QByteArray("\"Jo\xe3o\"") << "\"João\"";
        QTest::newRow("declared utf-8 on text")
            << "text/html; charset=\"utf-8\"" << QByteArray("\xc3\xa9") << "é";
        // Every undecodable byte becomes one U+FFFD and the "t" between them survives.
        QTest::newRow("declared utf-8, invalid")
            << "text/html; charset=utf-8" << QByteArray("\xe9t\xe9")
            << QStringLiteral("\uFFFDt\uFFFD");
        // Byte 80 is the euro sign in windows-1252 but a control character in Latin-1, so this row
        // tells the two apart.
        QTest::newRow("windows-1252")
            << "text/plain; charset=windows-1252" << QByteArray("\x80") << "€";
        QTest::newRow("unknown charset is latin-1")
            << "application/json; charset=x-klingon" << QByteArray("\"\xe9\"") << "\"é\"";
        QTest::newRow("ascii with a high byte")
            << "text/plain; charset=us-ascii" << QByteArray("\xe9") << QStringLiteral("\uFFFD");
    }

    void decodingByCharset() {
        QFETCH(QString, contentType);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        makeClient();
        // The raw answer is built by hand and given straight to handleResponse, so only the
        // reading of answers is tested, with no exchange and no back end.
        RawHttpAnswer raw;
        raw.statusCode = 200;
        raw.reasonPhrase = "OK";
        if (!contentType.isEmpty()) raw.headers.append({"content-type", contentType});
        raw.body = bytes;
        const Response r = _client->handleResponse(raw, "/x", true);
        QCOMPARE(r.bodyText(), std::optional<QString>(text));
    }

    void badAnswersNeverHurtTheClient_data() {
        // The number ties a row to its case in both switches below, the one that scripts the
        // answer and the one that checks it. A new kind needs an entry in both.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("expectedStatus");
        QTest::newRow("html page") << 0 << 500;
        QTest::newRow("truncated json") << 1 << 200;
        QTest::newRow("latin-1 body") << 2 << 200;
        QTest::newRow("empty 200") << 3 << 200;
        QTest::newRow("5 MB body") << 4 << 200;
        QTest::newRow("reset mid-body") << 5 << 1;
        QTest::newRow("undecodable body") << 6 << 200;
        QTest::newRow("very deep json") << 7 << 200;
        QTest::newRow("slow answer in pieces") << 8 << 200;
        QTest::newRow("json null") << 9 << 200;
        QTest::newRow("connection closed before the answer") << 10 << 1;
    }

    void badAnswersNeverHurtTheClient() {
        QFETCH(int, kind);
        QFETCH(int, expectedStatus);
        makeClient();
        ScriptedResponse answer;
        QByteArray big;
        switch (kind) {
            case 0:
                answer = ScriptedResponse::text(500, "<!DOCTYPE html><html><h1>Erro</h1></html>",
                                                "text/html");
                break;
            case 1:
                // The JSON is cut in the middle but the exchange itself is complete, so it counts
                // as an answer with status 200.
                answer = ScriptedResponse::text(200, R"({"orders":[{"id":1},)", "application/json");
                break;
            case 2:
                answer = ScriptedResponse::text(200, "\"Jo\xe3o\"",
                                                "application/json; charset=iso-8859-1");
                break;
            case 3:
                answer = ScriptedResponse::empty(200);
                break;
            case 4: {
                // Each object is 42 bytes long with its comma, so 5 MB hold about 124,800 of them.
                // The empty object at the end takes up the trailing comma, which JSON does not
                // allow.
                big = "[";
                while (big.size() < 5 * 1024 * 1024)
                    big += R"({"id":123456,"name":"Pizza de calabresa"},)";
                big += "{}]";
                answer = ScriptedResponse::text(200, big, "application/json");
                break;
            }
            case 5:
                // The body is longer than 10,000 bytes and the connection breaks after 5,000, so
                // the client can see that the answer is incomplete.
                answer = ScriptedResponse::json(200, {{"data", std::string(10000, 'x')}});
                answer.drop = ScriptedResponse::Drop::midBody;
                answer.dropAfterBytes = 5000;
                break;
            case 6:
                // C3 opens a two-byte sequence and 28 is a plain "(", so only the first byte is
                // invalid.
                answer = ScriptedResponse::text(200, "{\"a\":\"\xc3\x28\"}", "application/json");
                break;
            case 7:
                answer = ScriptedResponse::text(
                    200, QByteArray(200000, '[') + QByteArray(200000, ']'), "application/json");
                break;
            case 8:
                answer =
                    ScriptedResponse::json(200, {{"pedido", 5}, {"texto", std::string(3000, 'a')}});
                // A body of some 3,000 bytes goes out in seven pieces with pauses; the client has
                // to wait for the last one before it reads the JSON.
                answer.chunkBytes = 500;
                answer.chunkPauseMs = 30;
                break;
            case 9:
                answer = ScriptedResponse::text(200, "null", "application/json");
                break;
            case 10:
                answer = ScriptedResponse::dropped();
                break;
        }
        _backend->respond("GET", "/bad", answer);
        const Response r = get("/bad", false);
        QCOMPARE(r.statusCode, std::optional<int>(expectedStatus));
        switch (kind) {
            case 0:
                QCOMPARE(r.body, Json("<!DOCTYPE html><html><h1>Erro</h1></html>"));
                break;
            case 1:
                // Text that does not parse is handed on as a string, so the caller still gets what
                // the server sent.
                QCOMPARE(r.body, Json(R"({"orders":[{"id":1},)"));
                break;
            case 2:
                QCOMPARE(r.body, Json("João"));
                break;
            case 3:
                // An empty body becomes an empty string and not null, which keeps it apart from
                // the null body of a lost connection.
                QCOMPARE(r.body, Json(""));
                break;
            case 4:
                QVERIFY(r.body.is_array() && r.body.size() > 100000);
                break;
            case 5:
                QCOMPARE(r.statusText, std::optional<QString>(offlineText));
                // An answer cut in its body counts as lost, so this read is made four times before
                // the client gives up.
                QCOMPARE(_backend->requestCount("/bad"), 4);
                break;
            case 6:
                // The server did answer: its answer comes through, the bad byte replaced.
                QCOMPARE(r.body, (Json{{"a", "\xef\xbf\xbd("}}));
                QCOMPARE(_backend->requestCount("/bad"), 1);
                break;
            case 7:
                // JSON nested 200,000 levels deep is not parsed and arrives as text; the status
                // stays 200.
                QVERIFY(r.body.is_string());
                break;
            case 8:
                QCOMPARE(r.body["pedido"], Json(5));
                break;
            case 9:
                // The JSON value null is given back as the text "null", so a null body is not
                // mistaken for a missing one.
                QCOMPARE(r.body, Json("null"));
                break;
            case 10:
                QCOMPARE(r.statusText, std::optional<QString>(offlineText));
                QVERIFY(_backend->requestCount("/bad") >= 4);
                break;
        }
        // The client goes on as before.
        _backend->respond("GET", "/good", ScriptedResponse::json(200, {{"ok", true}}));
        // After any of these answers a normal call must still work and no slot may stay taken, or
        // later requests would wait for ever.
        QCOMPARE(get("/good").body, Json({{"ok", true}}));
        QCOMPARE(_client->requestsRunning(), 0);
    }

    // ---- 401 ------------------------------------------------------------------------------------

    void repeated401SignsOutAnOwner_data() {
        QTest::addColumn<QList<int>>("statuses");
        QTest::addColumn<bool>("signedOut");
        // The third 401 signs out; the rows after it show what happens to the count in between.
        QTest::newRow("three in a row") << QList<int>{401, 401, 401} << true;
        // An error other than 401 leaves the count alone: 1, 2, 2, 3.
        QTest::newRow("a 500 in between does not reset") << QList<int>{401, 401, 500, 401} << true;
        // A success puts the count back: 1, 2, 0, 1, so the limit is not reached although there
        // were three 401 answers in all.
        QTest::newRow("a 200 in between resets") << QList<int>{401, 401, 200, 401} << false;
        QTest::newRow("a 201 resets too") << QList<int>{401, 201, 401, 401} << false;
        QTest::newRow("two") << QList<int>{401, 401} << false;
    }

    void repeated401SignsOutAnOwner() {
        QFETCH(QList<int>, statuses);
        QFETCH(bool, signedOut);
        // A token without a stored user type stands for the owner; the employee in the next test
        // has the type set.
        _secrets->values.insert(AppConstants::tokenKey, "owner-token");
        _secrets->values.insert(AppConstants::userPasswordKey, "kept");
        _store->setString(AppConstants::userNumberKey, "dono@example.com");
        makeClient();
        // Called after makeClient() because it registers the client that _client points to at that
        // moment.
        AuthController& auth = registerAuth();
        FakeNavigator navigator("/");
        for (int i = 0; i < statuses.size(); ++i) {
            // Every answer has a path of its own, so the statuses come in the order of the row.
            _backend->respond("GET", "/s" + QString::number(i),
                              ScriptedResponse::json(statuses[i], {{"message", "Não autorizado"}}));
        }
        for (int i = 0; i < statuses.size(); ++i) get("/s" + QString::number(i));
        QCOMPARE(auth.isLoggedIn(), !signedOut);
        // Signing out replaces the whole stack of pages with the sign-in page, and must do so
        // once, not once for every 401.
        QCOMPARE(navigator.routesOf("offAllNamed"),
                 signedOut ? QStringList{"/sign-in"} : QStringList{});
        // No snackbar for a 401; the 500 shows its message.
        for (const auto& s : _snackbar->custom) QCOMPARE(s.message, QString("Não autorizado"));
        // The number of messages equals the number of 500 answers, so the 401 answers added none.
        QCOMPARE(_snackbar->custom.size(), static_cast<int>(statuses.count(500)));
        if (signedOut) {
            // The count starts again at 0, so the next user does not inherit it. The saved
            // password outlives the sign-out.
            QCOMPARE(ApiChecker::unauthorizedCount(), 0);
            QCOMPARE(_secrets->values.value(AppConstants::userPasswordKey), QString("kept"));
            // The next request no longer carries the former user's token.
            _backend->respond("GET", "/after", ScriptedResponse::json(200, Json::object()));
            get("/after");
            QCOMPARE(_backend->requestsTo("/after").first().header("Authorization"),
                     QByteArray("Bearer null"));
        }
    }

    // Five 401 answers are more than the three that sign an owner out, so a count kept by mistake
    // would show in all three parts of this test.
    void employeesAndSignedOutUsersAreNeverCounted() {
        _backend->respond("GET", "/s", ScriptedResponse::json(401, {{"message", "Sem permissão"}}));
        _secrets->values.insert(AppConstants::tokenKey, "employee-token");
        _store->setString(AppConstants::userTypeKey, "vendor_employee");
        makeClient();
        AuthController& auth = registerAuth();
        FakeNavigator navigator("/");
        for (int i = 0; i < 5; ++i) get("/s");
        QVERIFY(auth.isLoggedIn());
        QCOMPARE(ApiChecker::unauthorizedCount(), 0);
        QVERIFY(_snackbar->custom.isEmpty());
        QVERIFY(navigator.calls.isEmpty());
        // Signed out: nothing either.
        _secrets->values.clear();
        _store->remove(AppConstants::userTypeKey);
        // Without a stored token there is nobody to sign out, so the same answers again count for
        // nothing.
        for (int i = 0; i < 5; ++i) get("/s");
        QCOMPARE(ApiChecker::unauthorizedCount(), 0);
        QVERIFY(navigator.calls.isEmpty());
        // A call with reporting off never counts.
        _secrets->values.insert(AppConstants::tokenKey, "owner");
        // With reporting off the 401 comes back to the caller, who deals with it; even an owner's
        // token is not counted then.
        for (int i = 0; i < 5; ++i) QVERIFY(get("/s", false).hasStatus(401));
        QCOMPARE(ApiChecker::unauthorizedCount(), 0);
        QVERIFY(auth.isLoggedIn());
    }

    // ---- account change
    // ---------------------------------------------------------------------------

    void updateHeaderStartsClean() {
        _secrets->values.insert(AppConstants::tokenKey, "first");
        makeClient();
        _backend->respond("GET", pixConfig, ScriptedResponse::json(200, {{"c", 1}}));
        _backend->respond("GET", currentOrders, ScriptedResponse::json(200, {{"o", 1}}));
        // Time stands still, so both entries would still be fresh at the second reads. Only the
        // change of headers can have emptied them.
        Clock::set(uniqueMoment());
        get(pixConfig);
        get(currentOrders);
        _client->updateHeader(QString("second"), QString("en"));
        get(pixConfig);
        get(currentOrders);
        // A second request for each path: cached answers of the former account must not be shown
        // to the new one.
        QCOMPARE(_backend->requestCount(pixConfig), 2);
        QCOMPARE(_backend->requestCount(currentOrders), 2);
        const RecordedRequest last = _backend->requests().last();
        QCOMPARE(last.header("Authorization"), QByteArray("Bearer second"));
        QCOMPARE(last.header("X-localization"), QByteArray("en"));
    }

    void aGetInFlightUnderOldHeadersIsNeitherJoinedNorKept() {
        makeClient();
        _backend->respond("GET", pixConfig, ScriptedResponse::json(200, {{"c", 1}}).held());
        Clock::set(uniqueMoment());
        // This read leaves with the old headers and is still waiting for its answer when the
        // account changes.
        auto old = startTask(_client->getData(pixConfig));
        QVERIFY(_backend->waitForHeld(1));
        _client->updateHeader(QString("new-token"), std::nullopt);
        auto fresh = startTask(_client->getData(pixConfig));
        // Two held answers mean that the second call did not join the first, though path and error
        // mode are the same.
        QVERIFY(_backend->waitForHeld(2));
        QCOMPARE(_backend->requestsTo(pixConfig).last().header("Authorization"),
                 QByteArray("Bearer new-token"));
        // The old account's answer arrives first, while the new one is still under way; it must
        // not be kept as the entry for this path.
        QVERIFY(_backend->releaseOldestHeld());
        QVERIFY(old.wait());
        _backend->releaseHeld();
        QVERIFY(fresh.wait());
        // The new account's answer is kept; the old one's was not.
        get(pixConfig);
        // The last read adds no request, so an entry was there. With the clock frozen its age
        // plays no part.
        QCOMPARE(_backend->requestCount(pixConfig), 2);
    }

    // ---- log
    // ----------------------------------------------------------------------------------------

    void oneLogLinePerNetworkCallAndNoSecrets() {
        // The planted secrets carry capitals that the log is searched for, and the token is looked
        // for as a whole, since its own "secret" is in small letters and the search minds case.
        const QString token = QStringLiteral("TOKEN-7f3a9c-secret");
        _secrets->values.insert(AppConstants::tokenKey, token);
        makeClient();
        _backend->respond("POST", "/login-like",
                          ScriptedResponse::json(200, {{"token", "ANSWER-SECRET-42"}}));
        _backend->respond("GET", pixConfig,
                          ScriptedResponse::json(200, {{"pix_key", "ANSWER-SECRET-43"}}));
        _backend->respond("GET", "/missing",
                          ScriptedResponse::json(404, {{"message", "ANSWER-SECRET-44"}}));
        QStringList console;
        // A Qt message handler is a plain function pointer, so the lambda may not capture
        // anything. It reaches the local list through this static pointer, which is set back to
        // null below before the list goes out of scope.
        static QStringList* sink = nullptr;
        sink = &console;
        const auto previous =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) {
                if (sink) sink->append(m);
            });
        const QDateTime moment = uniqueMoment();
        Clock::set(moment);
        awaitTask(_client->postData("/login-like", {{"password", "BODY-SECRET-hunter2"}}));
        get(pixConfig);
        get(pixConfig);  // from the cache: no line
        get("/missing");
        // No answer is scripted for this path, and the call must be logged all the same, without
        // its body.
        awaitTask(_client->putData("/nowhere", {{"password", "BODY-SECRET-hunter3"}}));
        // Put back before the first check, since a failed check returns at once and would leave
        // the handler in place for later tests.
        qInstallMessageHandler(previous);
        sink = nullptr;

        const auto logs = logsAt(moment);
        // Five calls make four entries: the second read of pixConfig came from the cache and never
        // reached the network.
        QCOMPARE(logs.size(), 4);
        QCOMPARE(logs[0].message, QString("POST /login-like"));
        QCOMPARE(logs[0].detail, std::optional<QString>("200"));
        QCOMPARE(logs[0].level, LogLevel::info);
        QCOMPARE(logs[1].message, QString("GET ") + pixConfig);
        QCOMPARE(logs[2].message, QString("GET /missing"));
        QCOMPARE(logs[2].detail, std::optional<QString>("404"));
        // A 404 is logged as an error with its status as the detail, while a 200 is logged as
        // info.
        QCOMPARE(logs[2].level, LogLevel::error);
        QCOMPARE(logs[3].message, QString("PUT /nowhere"));
        for (const LogEntry& e : logs) {
            QCOMPARE(e.category, LogCategory::api);
            QVERIFY(e.detail.has_value());
        }
        // Console output and the whole memory log are searched together, as a secret could leak
        // through either.
        QStringList everything = console;
        for (const LogEntry& e : AppLogger::instance().memoryLogs())
            everything.append(e.formatted());
        for (const QString& line : everything) {
            QVERIFY2(!line.contains(token), qPrintable(line));
            QVERIFY2(!line.contains("SECRET"), qPrintable(line));
            // "Bearer" is looked for too, as it would show that a header was written out even if
            // its token had been shortened.
            QVERIFY2(!line.contains("Bearer"), qPrintable(line));
        }
    }
};

}  // namespace ApiClientTest

// Needs an event loop but no display, which a QCoreApplication provides; the back end and the
// client both run on it. The .moc include has to follow because the Q_OBJECT class is defined in
// this .cpp file.
QTEST_GUILESS_MAIN(ApiClientTest::TestApiClient)
#include "tst_api_client.moc"
