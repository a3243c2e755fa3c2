#include <QtTest>

#include <QTemporaryDir>

#include <memory>
#include <stdexcept>

#include "features/print_job/controllers/print_job_controller.h"
#include "features/print_job/domain/repositories/print_job_repository.h"
#include "helper/app_lifecycle.h"
#include "support/api_fixture.h"
#include "support/manual_debounce_timer.h"
#include "support/task_runner.h"
#include "util/app_logger.h"
#include "util/clock.h"
#include "util/json.h"
#include "util/preferences_store.h"

namespace PrintJobQueueTest {

namespace {

const QString pendingPath = QStringLiteral("/api/v1/vendor/print-jobs/pending");
const QString connectedPath = QStringLiteral("/api/v1/vendor/print-targets/connected-to-device");
const QString incomingPath = QStringLiteral("/api/v1/vendor/print-targets/pending-for-device");
// A device id that needs encoding in a query.
const QString device = QStringLiteral("pc 1/caixa");
const QString deviceQuery = QStringLiteral("device_uuid=pc%201%2Fcaixa");

Json job(int id, const char* type = "order") {
    return Json{{"id", id}, {"job_type", type}, {"order_id", 900 + id}, {"status", "pending"}};
}

ScriptedResponse pendingOf(Json jobs) {
    return ScriptedResponse::json(200, Json{{"data", std::move(jobs)}});
}

// The queue's controller against the double, its two timers driven by hand and its own window
// state.
struct Queue {
    Queue() : repository(api.client()) {
        auto jobs = std::make_unique<ManualDebounceTimer>();
        auto requests = std::make_unique<ManualDebounceTimer>();
        jobTimer = jobs.get();
        requestTimer = requests.get();
        PrintJobController::Deps deps;
        deps.deviceUuid = [] { return device; };
        deps.jobTimer = std::move(jobs);
        deps.requestTimer = std::move(requests);
        controller = std::make_unique<PrintJobController>(repository, lifecycle, std::move(deps));
        api.backend().respond("GET", pendingPath, pendingOf(Json::array()));
        api.backend().respond("GET", connectedPath, pendingOf(Json::array()));
        api.backend().respond("GET", incomingPath, pendingOf(Json::array()));
        api.backend().respond("POST", QStringLiteral("/api/v1/vendor/print-jobs/17/result"),
                              ScriptedResponse::json(200, Json::object()));
        api.backend().respond("POST", QStringLiteral("/api/v1/vendor/print-jobs/18/result"),
                              ScriptedResponse::json(200, Json::object()));
    }
    ~Queue() {
        controller->stopPolling();
        api.settle();
        Clock::reset();
    }

    // A handler that answers in turn from `answers` ("true", "false", "throw") and records the
    // jobs it was given.
    void handleWith(QStringList answers) {
        controller->setClaimedJobHandler(
            [this, answers](PrintJobModel claimed) -> QCoro::Task<bool> {
                const QString answer = answers.value(int(printed.size()), answers.last());
                printed.append(claimed.id);
                if (answer == QLatin1String("throw")) throw std::runtime_error("sem papel");
                co_return answer == QLatin1String("true");
            });
    }

    // Fires the job timer and waits for the poll it starts to end.
    bool firePoll() {
        if (!jobTimer->fire()) return false;
        return api.settle();
    }

    // "METHOD path?query body" of the queue's requests, in order.
    QStringList queueRequests() {
        QStringList out;
        for (const RecordedRequest& r : api.backend().requests()) {
            if (!r.path.startsWith(QLatin1String("/api/v1/vendor/print-jobs"))) continue;
            QString line = QString::fromLatin1(r.method) + QLatin1Char(' ') + r.target();
            if (!r.body.isEmpty()) line += QLatin1Char(' ') + QString::fromUtf8(r.body);
            out.append(line);
        }
        return out;
    }

    ApiFixture api;
    PrintJobRepository repository;
    AppLifecycle lifecycle;
    ManualDebounceTimer* jobTimer = nullptr;
    ManualDebounceTimer* requestTimer = nullptr;
    std::unique_ptr<PrintJobController> controller;
    QList<qint64> printed;
};

// The queue's own entries of the print log after the mark; the memory log keeps only its latest
// entries, so the mark is the last entry seen, not an index.
QStringList printLogSince(const std::optional<LogEntry>& mark) {
    QList<LogEntry> entries = AppLogger::instance().memoryLogs();
    if (mark) {
        for (qsizetype i = entries.size() - 1; i >= 0; --i) {
            const LogEntry& e = entries.at(i);
            if (e.time == mark->time && e.message == mark->message && e.detail == mark->detail) {
                entries = entries.mid(i + 1);
                break;
            }
        }
    }
    QStringList out;
    for (const LogEntry& e : entries) {
        if (e.category != LogCategory::print || !e.message.startsWith(QLatin1String("PrintJob #")))
            continue;
        out.append(logLevelName(e.level) + QLatin1Char(' ') + e.message + QStringLiteral(" | ") +
                   e.detail.value_or(QString()));
    }
    return out;
}

}  // namespace

class TestPrintJobQueue : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aClaimedJobIsReported_data() {
        QTest::addColumn<QString>("handler");
        QTest::addColumn<bool>("claimed");
        QTest::addColumn<QStringList>("requests");
        QTest::addColumn<QStringList>("log");
        const QString pending =
            QStringLiteral("GET ") + pendingPath + QLatin1Char('?') + deviceQuery;
        const QString claim = QStringLiteral(
            "POST /api/v1/vendor/print-jobs/17/claim {\"device_uuid\":\"pc 1/caixa\"}");
        const QString result = QStringLiteral("POST /api/v1/vendor/print-jobs/17/result ");
        QTest::newRow("printed") << "true" << true
                                 << QStringList{pending, claim,
                                                result + QStringLiteral("{\"success\":true}")}
                                 << QStringList{
                                        "INFO PrintJob #17 impresso (fila em nuvem) | order - ok"};
        QTest::newRow("not printed")
            << "false" << true
            << QStringList{pending, claim,
                           result +
                               QStringLiteral("{\"success\":false,\"error_code\":\"print_failed\","
                                              "\"error_message\":\"Falha ao imprimir (ver log do "
                                              "dispositivo).\"}")}
            << QStringList{
                   "WARNING PrintJob #17 falhou (fila em nuvem) | order - Falha ao "
                   "imprimir (ver log do dispositivo)."};
        QTest::newRow("handler threw")
            << "throw" << true
            << QStringList{pending, claim,
                           result +
                               QStringLiteral("{\"success\":false,\"error_code\":"
                                              "\"exception\",\"error_message\":\"sem papel\"}")}
            << QStringList{"WARNING PrintJob #17 falhou (fila em nuvem) | order - sem papel"};
        QTest::newRow("claim refused")
            << "true" << false << QStringList{pending, claim} << QStringList{};
    }
    void aClaimedJobIsReported() {
        QFETCH(QString, handler);
        QFETCH(bool, claimed);
        QFETCH(QStringList, requests);
        QFETCH(QStringList, log);
        Queue q;
        QVERIFY(q.api.ready());
        q.api.backend().respond("GET", pendingPath, pendingOf(Json::array({job(17)})));
        q.api.backend().respond("POST", QStringLiteral("/api/v1/vendor/print-jobs/17/claim"),
                                ScriptedResponse::json(200, Json{{"claimed", claimed}}));
        q.handleWith({handler});
        const QList<LogEntry> logs = AppLogger::instance().memoryLogs();
        const std::optional<LogEntry> logBefore =
            logs.isEmpty() ? std::nullopt : std::optional<LogEntry>(logs.last());
        q.controller->startPolling();
        QCOMPARE(q.jobTimer->intervals, QList<int>{100});
        QVERIFY(q.firePoll());
        QCOMPARE(q.queueRequests(), requests);
        QCOMPARE(q.printed, claimed ? QList<qint64>{17} : QList<qint64>{});
        QCOMPARE(printLogSince(logBefore), log);
        // A poll that handled a job brings the next one within the second.
        QCOMPARE(q.jobTimer->intervals.last(), claimed ? 1000 : 5000);
    }

    // The first claim is refused, the second granted; a thrown handler does not stop the list.
    void eachJobOfTheListInTurn() {
        Queue q;
        QVERIFY(q.api.ready());
        q.api.backend().respond("GET", pendingPath,
                                pendingOf(Json::array({job(16), job(17), job(18)})));
        q.api.backend().respond("POST", QStringLiteral("/api/v1/vendor/print-jobs/16/claim"),
                                ScriptedResponse::json(409, Json{{"claimed", false}}));
        q.api.backend().respond("POST", QStringLiteral("/api/v1/vendor/print-jobs/17/claim"),
                                ScriptedResponse::json(200, Json{{"claimed", true}}));
        q.api.backend().respond("POST", QStringLiteral("/api/v1/vendor/print-jobs/18/claim"),
                                ScriptedResponse::json(200, Json{{"claimed", true}}));
        q.handleWith({QStringLiteral("throw"), QStringLiteral("true")});
        q.controller->startPolling();
        QVERIFY(q.firePoll());
        QCOMPARE(q.printed, QList<qint64>({17, 18}));
        QCOMPARE(
            q.api.backend().requestCount(QStringLiteral("/api/v1/vendor/print-jobs/16/result")), 0);
        const QList<RecordedRequest> results =
            q.api.backend().requestsTo(QStringLiteral("/api/v1/vendor/print-jobs/18/result"));
        QCOMPARE(results.size(), 1);
        QCOMPARE(results.first().body, QByteArray(R"({"success":true})"));
    }

    // An entry of the wrong shape makes the whole answer unreadable: nothing of it is claimed.
    void anUnreadableListClaimsNothing() {
        Queue q;
        QVERIFY(q.api.ready());
        Json unreadable = job(18);
        unreadable["status"] = 3;
        q.api.backend().respond("GET", pendingPath, pendingOf(Json::array({job(17), unreadable})));
        q.handleWith({QStringLiteral("true")});
        q.controller->startPolling();
        QVERIFY(q.firePoll());
        QCOMPARE(q.queueRequests().size(), 1);
        QVERIFY(q.controller->isActive());
        QVERIFY(!q.controller->isBusy());
        QCOMPARE(q.jobTimer->intervals.last(), 5000);
    }

    void theRhythm() {
        Queue q;
        QVERIFY(q.api.ready());
        Clock::set(QDateTime(QDate(2026, 3, 2), QTime(12, 0)));
        bool hasJob = false;
        q.api.backend().on("GET", pendingPath, [&hasJob](const RecordedRequest&) {
            return pendingOf(hasJob ? Json::array({job(17)}) : Json::array());
        });
        q.api.backend().respond("POST", QStringLiteral("/api/v1/vendor/print-jobs/17/claim"),
                                ScriptedResponse::json(200, Json{{"claimed", true}}));
        q.handleWith({QStringLiteral("true")});
        q.controller->startPolling();
        QVERIFY(q.firePoll());
        hasJob = true;
        QVERIFY(q.firePoll());
        hasJob = false;
        Clock::advance(19'000);
        QVERIFY(q.firePoll());
        Clock::advance(1'500);
        QVERIFY(q.firePoll());
        QCOMPARE(q.jobTimer->intervals, QList<int>({100, 5000, 1000, 1000, 5000}));
        QCOMPARE(q.api.backend().requestCount(pendingPath), 4);

        // Minimised: nothing is fetched, the timer only looks again a minute later.
        q.lifecycle.handleLifecycleState(LifecycleState::paused);
        QVERIFY(q.firePoll());
        QVERIFY(q.firePoll());
        QCOMPARE(q.jobTimer->intervals.mid(5), QList<int>({60000, 60000}));
        QCOMPARE(q.api.backend().requestCount(pendingPath), 4);
        QVERIFY(q.requestTimer->fire());
        QVERIFY(q.api.settle());
        QCOMPARE(q.api.backend().requestCount(incomingPath), 0);

        // Back: a poll in 100 ms, replacing the minute's wait, and the accounts again.
        const int connectedBefore = q.api.backend().requestCount(connectedPath);
        q.lifecycle.handleLifecycleState(LifecycleState::resumed);
        QCOMPARE(q.jobTimer->intervals.last(), 100);
        QVERIFY(q.api.settle());
        QCOMPARE(q.api.backend().requestCount(connectedPath), connectedBefore + 1);
        QVERIFY(q.firePoll());
        QCOMPARE(q.api.backend().requestCount(pendingPath), 5);
    }

    void startingTwiceKeepsOneOfEach() {
        Queue q;
        QVERIFY(q.api.ready());
        q.handleWith({QStringLiteral("true")});
        const int callbacksBefore = q.lifecycle.resumeCallbackCount();
        q.controller->startPolling();
        q.controller->startPolling();
        QCOMPARE(q.lifecycle.resumeCallbackCount(), callbacksBefore + 1);
        // The second start replaced the first's wait: one poll, then one wait.
        QCOMPARE(q.jobTimer->intervals, QList<int>({100, 100}));
        QVERIFY(q.firePoll());
        QCOMPARE(q.api.backend().requestCount(pendingPath), 1);
        QCOMPARE(q.jobTimer->intervals, QList<int>({100, 100, 5000}));
        QCOMPARE(q.requestTimer->intervals, QList<int>({12000, 12000}));
        // Only startPolling loads the accounts at once; the requests come with the first tick.
        QVERIFY(q.api.settle());
        QCOMPARE(q.api.backend().requestCount(incomingPath), 0);
        q.controller->stopPolling();
        QCOMPARE(q.lifecycle.resumeCallbackCount(), callbacksBefore);
        QVERIFY(!q.jobTimer->isRunning());
        QVERIFY(!q.requestTimer->isRunning());
    }

    void aPollWithoutItsHandlerOrWhileBusyAsksNothing() {
        Queue q;
        QVERIFY(q.api.ready());
        QCOMPARE(awaitTask(q.controller->pollAndPrint()), false);
        QCOMPARE(q.api.backend().requestCount(pendingPath), 0);

        q.handleWith({QStringLiteral("true")});
        q.api.backend().respond("GET", pendingPath, pendingOf(Json::array()).held());
        StartedTask<bool> first = startTask(q.controller->pollAndPrint());
        QVERIFY(q.api.backend().waitForHeld(1));
        QVERIFY(q.controller->isBusy());
        QCOMPARE(awaitTask(q.controller->pollAndPrint()), false);
        q.api.backend().releaseHeld();
        QVERIFY(first.wait());
        QCOMPARE(q.api.backend().requestCount(pendingPath), 1);
        QVERIFY(!q.controller->isBusy());
    }

    // The answer to a claim is lost: the claim is asked once more, and the job prints only when
    // that second answer grants it; an answer, granted or not, is never asked again.
    void aLostClaimIsAskedOnceMore_data() {
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<int>("claims");
        QTest::addColumn<bool>("printed");
        QTest::newRow("granted again") << QStringList{"lost", "yes"} << 2 << true;
        QTest::newRow("held by another") << QStringList{"lost", "no"} << 2 << false;
        QTest::newRow("lost twice") << QStringList{"lost", "lost", "yes"} << 2 << false;
        QTest::newRow("refused at once") << QStringList{"no", "yes"} << 1 << false;
    }
    void aLostClaimIsAskedOnceMore() {
        QFETCH(QStringList, answers);
        QFETCH(int, claims);
        QFETCH(bool, printed);
        Queue q;
        QVERIFY(q.api.ready());
        q.api.backend().respond("GET", pendingPath, pendingOf(Json::array({job(17)})));
        const QString claimPath = QStringLiteral("/api/v1/vendor/print-jobs/17/claim");
        QList<ScriptedResponse> scripted;
        for (const QString& answer : answers)
            scripted.append(answer == QLatin1String("lost")
                                ? ScriptedResponse::dropped()
                                : ScriptedResponse::json(
                                      200, Json{{"claimed", answer == QLatin1String("yes")}}));
        q.api.backend().respondSequence("POST", claimPath, scripted);
        q.api.backend().respond("POST", QStringLiteral("/api/v1/vendor/print-jobs/17/result"),
                                ScriptedResponse::json(200, Json{{"message", "ok"}}));
        q.handleWith({QStringLiteral("true")});
        q.controller->startPolling();
        QVERIFY(q.firePoll());
        QCOMPARE(q.api.backend().requestCount(claimPath), claims);
        QCOMPARE(q.printed, printed ? QList<qint64>{17} : QList<qint64>{});
        QCOMPARE(
            q.api.backend().requestCount(QStringLiteral("/api/v1/vendor/print-jobs/17/result")),
            printed ? 1 : 0);
    }

    // The back end is out when the result of a printed job goes: the job is not printed again,
    // its result goes again at the next poll until taken, and once taken never again.
    void aResultTheBackEndDidNotTakeGoesAgain() {
        Queue q;
        QVERIFY(q.api.ready());
        q.api.backend().respondSequence(
            "GET", pendingPath, {pendingOf(Json::array({job(17)})), pendingOf(Json::array())});
        q.api.backend().respond("POST", QStringLiteral("/api/v1/vendor/print-jobs/17/claim"),
                                ScriptedResponse::json(200, Json{{"claimed", true}}));
        const QString resultPath = QStringLiteral("/api/v1/vendor/print-jobs/17/result");
        q.api.backend().respondSequence(
            "POST", resultPath,
            {ScriptedResponse::json(503, Json{{"message", "Serviço indisponível"}}),
             ScriptedResponse::json(503, Json{{"message", "Serviço indisponível"}}),
             ScriptedResponse::json(200, Json{{"message", "ok"}})});
        q.handleWith({QStringLiteral("true")});
        q.controller->startPolling();
        QVERIFY(q.firePoll());
        QCOMPARE(q.controller->unreportedResults(), 1);
        QVERIFY(q.firePoll());
        QCOMPARE(q.controller->unreportedResults(), 1);
        QVERIFY(q.firePoll());
        QCOMPARE(q.controller->unreportedResults(), 0);
        QVERIFY(q.firePoll());
        QCOMPARE(q.printed, QList<qint64>{17});
        QCOMPARE(q.api.backend().requestCount(resultPath), 3);
        // Each time with the same body: the job printed.
        for (const RecordedRequest& sent : q.api.backend().requestsTo(resultPath))
            QCOMPARE(QString::fromUtf8(sent.body), QStringLiteral(R"({"success":true})"));
    }

    // The answer to the result is lost: the result is not sent again, and the job, offered again
    // by the back end, is refused at its claim and never printed twice.
    void aLostResultNeverPrintsTwice() {
        Queue q;
        QVERIFY(q.api.ready());
        q.api.backend().respond("GET", pendingPath, pendingOf(Json::array({job(17)})));
        int claims = 0;
        q.api.backend().on("POST", QStringLiteral("/api/v1/vendor/print-jobs/17/claim"),
                           [&claims](const RecordedRequest&) {
                               return ScriptedResponse::json(200, Json{{"claimed", ++claims == 1}});
                           });
        q.api.backend().respond("POST", QStringLiteral("/api/v1/vendor/print-jobs/17/result"),
                                ScriptedResponse::dropped());
        q.handleWith({QStringLiteral("true")});
        q.controller->startPolling();
        QVERIFY(q.firePoll());
        QVERIFY(q.firePoll());
        QCOMPARE(q.printed, QList<qint64>{17});
        QCOMPARE(claims, 2);
        QCOMPARE(
            q.api.backend().requestCount(QStringLiteral("/api/v1/vendor/print-jobs/17/result")), 1);
        QVERIFY(q.controller->isActive());
    }

    // A back end that offers a device its own claim again (its answer lost, or the device gone
    // between the claim and the print) offers it a job this PC printed and whose result was not
    // taken, or whose result's answer was lost: the job is never printed twice, and its result
    // goes until the back end takes it.
    void aJobPrintedHereIsNotPrintedAgain_data() {
        QTest::addColumn<QStringList>("results");
        QTest::addColumn<int>("claims");
        QTest::addColumn<int>("reports");
        // Offered while its result waits: not claimed, the result goes at each poll.
        QTest::newRow("result refused twice")
            << QStringList{"refused", "refused", "taken"} << 1 << 3;
        // Offered after the result's answer was lost, and granted again: the result goes again.
        QTest::newRow("result's answer lost") << QStringList{"lost", "taken"} << 2 << 2;
        QTest::newRow("lost, then refused") << QStringList{"lost", "refused", "taken"} << 2 << 3;
    }
    void aJobPrintedHereIsNotPrintedAgain() {
        QFETCH(QStringList, results);
        QFETCH(int, claims);
        QFETCH(int, reports);
        Queue q;
        QVERIFY(q.api.ready());
        // Offered at two polls, then no more once its result is taken.
        const Json offered = Json::array({job(17)});
        q.api.backend().respondSequence(
            "GET", pendingPath, {pendingOf(offered), pendingOf(offered), pendingOf(Json::array())});
        const QString claimPath = QStringLiteral("/api/v1/vendor/print-jobs/17/claim");
        q.api.backend().respond("POST", claimPath,
                                ScriptedResponse::json(200, Json{{"claimed", true}}));
        const QString resultPath = QStringLiteral("/api/v1/vendor/print-jobs/17/result");
        QList<ScriptedResponse> scripted;
        for (const QString& result : results) {
            if (result == QLatin1String("lost"))
                scripted.append(ScriptedResponse::dropped());
            else if (result == QLatin1String("refused"))
                scripted.append(
                    ScriptedResponse::json(503, Json{{"message", "Serviço indisponível"}}));
            else
                scripted.append(ScriptedResponse::json(200, Json{{"message", "ok"}}));
        }
        q.api.backend().respondSequence("POST", resultPath, scripted);
        q.handleWith({QStringLiteral("true")});
        q.controller->startPolling();
        for (int poll = 0; poll < 4; ++poll) QVERIFY(q.firePoll());
        QCOMPARE(q.printed, QList<qint64>{17});
        QCOMPARE(q.api.backend().requestCount(claimPath), claims);
        QCOMPARE(q.api.backend().requestCount(resultPath), reports);
        QCOMPARE(q.controller->unreportedResults(), 0);
        for (const RecordedRequest& sent : q.api.backend().requestsTo(resultPath))
            QCOMPARE(QString::fromUtf8(sent.body), QStringLiteral(R"({"success":true})"));
    }

    // The program is closed while a printed job's result waits (refused, or its answer lost),
    // and started again on the settings it kept: the result goes then, and the job, offered again
    // as this device's own claim, is not printed a second time.
    void aWaitingResultOutlastsTheProgram_data() {
        QTest::addColumn<QString>("firstResult");
        QTest::addColumn<int>("claims");
        QTest::newRow("refused") << QStringLiteral("refused") << 1;
        QTest::newRow("answer lost") << QStringLiteral("lost") << 2;
    }
    void aWaitingResultOutlastsTheProgram() {
        QFETCH(QString, firstResult);
        QFETCH(int, claims);
        QTemporaryDir dir;
        PreferencesStore store(dir.filePath(QStringLiteral("settings.ini")));
        Queue q;
        QVERIFY(q.api.ready());
        const bool lost = firstResult == QLatin1String("lost");
        // Offered after the restart only while the back end has no result of it.
        const Json offered = Json::array({job(17)});
        q.api.backend().respondSequence(
            "GET", pendingPath,
            {pendingOf(offered), pendingOf(lost ? offered : Json::array()),
             pendingOf(Json::array())});
        const QString claimPath = QStringLiteral("/api/v1/vendor/print-jobs/17/claim");
        q.api.backend().respond("POST", claimPath,
                                ScriptedResponse::json(200, Json{{"claimed", true}}));
        const QString resultPath = QStringLiteral("/api/v1/vendor/print-jobs/17/result");
        q.api.backend().respondSequence(
            "POST", resultPath,
            {lost ? ScriptedResponse::dropped()
                  : ScriptedResponse::json(503, Json{{"message", "Serviço indisponível"}}),
             ScriptedResponse::json(200, Json{{"message", "ok"}})});
        const auto controllerOn = [&q, &store](ManualDebounceTimer*& timer) {
            auto jobs = std::make_unique<ManualDebounceTimer>();
            timer = jobs.get();
            PrintJobController::Deps deps;
            deps.deviceUuid = [] { return device; };
            deps.jobTimer = std::move(jobs);
            deps.requestTimer = std::make_unique<ManualDebounceTimer>();
            deps.store = &store;
            return std::make_unique<PrintJobController>(q.repository, q.lifecycle, std::move(deps));
        };
        QList<qint64> printed;
        const auto handler = [&printed](PrintJobModel claimed) -> QCoro::Task<bool> {
            printed.append(claimed.id);
            co_return true;
        };
        ManualDebounceTimer* timer = nullptr;
        auto before = controllerOn(timer);
        before->setClaimedJobHandler(handler);
        before->startPolling();
        QVERIFY(timer->fire() && q.api.settle());
        QVERIFY(store.contains(PrintJobController::waitingResultsKey));
        before.reset();
        auto after = controllerOn(timer);
        after->setClaimedJobHandler(handler);
        after->startPolling();
        QVERIFY(timer->fire() && q.api.settle());
        after->stopPolling();
        QCOMPARE(printed, QList<qint64>{17});
        QCOMPARE(q.api.backend().requestCount(claimPath), claims);
        QCOMPARE(q.api.backend().requestCount(resultPath), 2);
        QVERIFY(!store.contains(PrintJobController::waitingResultsKey));
    }
};

}  // namespace PrintJobQueueTest

QTEST_GUILESS_MAIN(PrintJobQueueTest::TestPrintJobQueue)
#include "tst_print_job_queue.moc"
