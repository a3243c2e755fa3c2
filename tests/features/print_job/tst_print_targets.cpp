/*
 * Tests how the print job controller keeps its incoming requests and connected accounts in step
 * with a scripted back end, and how the repository reads report rows. Each test builds its own
 * Links, which scripts the starting answers and gives the controller timers that fire by hand, so
 * a refresh happens when tick() asks for one. The test then scripts the answer to the action it is
 * about, runs that action to its end with awaitTask and compares ids or recorded requests. An
 * answer has to be scripted before the call that fetches it, and a later one for the same method
 * and path replaces the earlier.
 */
#include <QtTest>

#include <memory>

#include "features/print_job/controllers/print_job_controller.h"
#include "features/print_job/domain/repositories/print_job_repository.h"
#include "helper/app_lifecycle.h"
#include "support/api_fixture.h"
#include "support/manual_debounce_timer.h"
#include "support/task_runner.h"
#include "support/test_metatypes.h"
#include "util/clock.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace PrintTargetsTest {

namespace {

const QString connectedPath = QStringLiteral("/api/v1/vendor/print-targets/connected-to-device");
const QString incomingPath = QStringLiteral("/api/v1/vendor/print-targets/pending-for-device");
const QString pairingPath = QStringLiteral("/api/v1/vendor/device-sessions/pairing-code");
const QString reportPath = QStringLiteral("/api/v1/vendor/print-jobs-report");

// The device is "pc-1", the same one Links gives the controller. The status is text here;
// aFailedLoad swaps it for a number to get a row that cannot be read.
Json link(int id, const char* name) {
    return Json{{"id", id},
                {"requester_name", name},
                {"target_device_uuid", "pc-1"},
                {"status", "pending"}};
}

ScriptedResponse listOf(Json entries) {
    return ScriptedResponse::json(200, Json{{"data", std::move(entries)}});
}

// Keeps the order of the list, so the comparisons check order as well as membership: {7, 8} is not
// equal to {8, 7}.
QList<qint64> idsOf(const QList<PrintTargetModel>& targets) {
    QList<qint64> out;
    for (const PrintTargetModel& t : targets) out.append(t.id);
    return out;
}

// A controller at its starting point: requests 7 and 8 waiting, account 3 connected, no polling
// yet. Tests call startPolling() themselves, and the lists fill on the first tick().
struct Links {
    Links() : repository(api.client()) {
        auto jobs = std::make_unique<ManualDebounceTimer>();
        auto requests = std::make_unique<ManualDebounceTimer>();
        // Taken before the move below, which leaves the local pointer empty. It owns nothing and
        // is usable only as long as the timer's new owner lives.
        requestTimer = requests.get();
        PrintJobController::Deps deps;
        deps.deviceUuid = [] { return QStringLiteral("pc-1"); };
        deps.jobTimer = std::move(jobs);
        deps.requestTimer = std::move(requests);
        controller = std::make_unique<PrintJobController>(repository, lifecycle, std::move(deps));
        // With no pending jobs, the two target lists are the only ones with content.
        api.backend().respond("GET", QStringLiteral("/api/v1/vendor/print-jobs/pending"),
                              listOf(Json::array()));
        api.backend().respond("GET", incomingPath,
                              listOf(Json::array({link(7, "Bar do Zé"), link(8, "Lanchonete")})));
        api.backend().respond("GET", connectedPath, listOf(Json::array({link(3, "Padaria")})));
    }
    ~Links() {
        // Polling stops first so that no new round starts while the open requests drain. This runs
        // before any member is destroyed, so late answers still find the controller alive.
        controller->stopPolling();
        api.settle();
    }

    // One tick of the 12-second refresh, to its end.
    void tick() {
        // A failing QVERIFY returns from tick() only: the test is marked as failed, but its body
        // carries on with the next line.
        QVERIFY(requestTimer->fire());
        QVERIFY(api.settle());
    }

    // The order of the members matters: the repository is initialised from api, and the
    // controller, built on the repository and the lifecycle, comes last so that it is destroyed
    // first.
    ApiFixture api;
    PrintJobRepository repository;
    AppLifecycle lifecycle;
    ManualDebounceTimer* requestTimer = nullptr;
    std::unique_ptr<PrintJobController> controller;
};

}  // namespace

class TestPrintTargets : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // No tick runs after the accept, so account 7 must already be in the connected list when the
    // awaited task ends, not at the next refresh.
    void acceptingShowsTheNewAccountBeforeItAnswers() {
        Links l;
        QVERIFY(l.api.ready());
        l.controller->startPolling();
        l.tick();
        QCOMPARE(idsOf(l.controller->incomingRequests()), QList<qint64>({7, 8}));
        QCOMPARE(idsOf(l.controller->connectedAccounts()), QList<qint64>{3});
        l.api.backend().respond("POST", QStringLiteral("/api/v1/vendor/print-targets/7/accept"),
                                ScriptedResponse::json(201, Json::object()));
        l.api.backend().respond("GET", connectedPath,
                                listOf(Json::array({link(3, "Padaria"), link(7, "Bar do Zé")})));
        QVERIFY(awaitTask(l.controller->acceptIncoming(7)));
        // The double would still list 7 as incoming, since that answer was not changed. That it is
        // gone shows the entry was removed here and not by a reload.
        QCOMPARE(idsOf(l.controller->incomingRequests()), QList<qint64>{8});
        QCOMPARE(idsOf(l.controller->connectedAccounts()), QList<qint64>({3, 7}));
        const QList<RecordedRequest> accepts =
            l.api.backend().requestsTo(QStringLiteral("/api/v1/vendor/print-targets/7/accept"));
        QCOMPARE(accepts.size(), 1);
        QCOMPARE(accepts.first().body, QByteArray(R"({"device_uuid":"pc-1"})"));
    }

    // Crosses both actions with success and failure. For instance, "reject 500" must leave {7, 8}
    // and {3} untouched, while "disconnect 200" empties only the connected list.
    void rejectAndDisconnectRemoveOnlyOnSuccess_data() {
        QTest::addColumn<bool>("disconnect");
        QTest::addColumn<int>("status");
        QTest::addColumn<QList<qint64>>("incoming");
        QTest::addColumn<QList<qint64>>("connected");
        QTest::newRow("reject 200") << false << 200 << QList<qint64>{8} << QList<qint64>{3};
        QTest::newRow("reject 500") << false << 500 << QList<qint64>{7, 8} << QList<qint64>{3};
        QTest::newRow("disconnect 200") << true << 200 << QList<qint64>{7, 8} << QList<qint64>{};
        QTest::newRow("disconnect 500") << true << 500 << QList<qint64>{7, 8} << QList<qint64>{3};
    }
    void rejectAndDisconnectRemoveOnlyOnSuccess() {
        QFETCH(bool, disconnect);
        QFETCH(int, status);
        QFETCH(QList<qint64>, incoming);
        QFETCH(QList<qint64>, connected);
        Links l;
        QVERIFY(l.api.ready());
        l.controller->startPolling();
        l.tick();
        // Disconnecting goes through the same reject path as refusing a request, only with the id
        // of a connected account: 3 for a disconnect, 7 for a rejection.
        const qint64 id = disconnect ? 3 : 7;
        const QString path = QStringLiteral("/api/v1/vendor/print-targets/%1/reject").arg(id);
        l.api.backend().respond("POST", path, ScriptedResponse::json(status, Json::object()));
        const bool answered = awaitTask(disconnect ? l.controller->disconnectAccount(id)
                                                   : l.controller->rejectIncoming(id));
        QCOMPARE(answered, status == 200);
        // One request even for status 500: a refused action is not sent again.
        QCOMPARE(l.api.backend().requestCount(path), 1);
        QCOMPARE(idsOf(l.controller->incomingRequests()), incoming);
        QCOMPARE(idsOf(l.controller->connectedAccounts()), connected);
    }

    // A refused load empties its list; an unreadable one leaves it as it was.
    void aFailedLoad_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QList<qint64>>("after");
        QTest::newRow("500") << 500 << QList<qint64>{};
        QTest::newRow("status as a number") << 200 << QList<qint64>{7, 8};
    }
    // The first tick fills the list with {7, 8}. Without it, an emptied list and one left as it
    // was would look the same.
    void aFailedLoad() {
        QFETCH(int, status);
        QFETCH(QList<qint64>, after);
        Links l;
        QVERIFY(l.api.ready());
        l.controller->startPolling();
        l.tick();
        // The answer's HTTP status is 200, but the number in place of the text makes the row
        // unreadable. Request 9 must not appear, and the list keeps {7, 8}.
        Json unreadable = link(9, "Outra");
        unreadable["status"] = 2;
        l.api.backend().respond("GET", incomingPath,
                                status == 200 ? listOf(Json::array({unreadable}))
                                              : ScriptedResponse::json(status, Json::object()));
        l.tick();
        QCOMPARE(idsOf(l.controller->incomingRequests()), after);
    }

    void aTickInTheBackgroundLoadsNothing() {
        Links l;
        QVERIFY(l.api.ready());
        l.controller->startPolling();
        // The requests that startPolling() set off must end before the count is taken, or they
        // would be mistaken for the tick's own.
        QVERIFY(l.api.settle());
        l.lifecycle.handleLifecycleState(LifecycleState::hidden);
        const int before = l.api.backend().requestCount();
        l.tick();
        QCOMPARE(l.api.backend().requestCount(), before);
        // The timer runs again although the tick loaded nothing, so polling is skipped in the
        // background, not ended.
        QVERIFY(l.requestTimer->isRunning());
    }

    // A numeric code is turned into text, 482913 into "482913". A null code and a refused request
    // both end as an empty optional, with no exception.
    void thePairingCode_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<std::optional<QString>>("code");
        QTest::newRow("text") << 200 << QByteArray(R"({"code":"AB12CD"})")
                              << std::optional<QString>(QStringLiteral("AB12CD"));
        QTest::newRow("number") << 201 << QByteArray(R"({"code":482913})")
                                << std::optional<QString>(QStringLiteral("482913"));
        QTest::newRow("null") << 200 << QByteArray(R"({"code":null})") << std::optional<QString>();
        QTest::newRow("refused") << 429 << QByteArray(R"({"errors":[]})")
                                 << std::optional<QString>();
    }
    void thePairingCode() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(std::optional<QString>, code);
        Links l;
        QVERIFY(l.api.ready());
        l.api.backend().respond(
            "POST", pairingPath,
            ScriptedResponse::text(status, body, QByteArrayLiteral("application/json")));
        QCOMPARE(awaitTask(l.controller->generatePairingCode()), code);
        const QList<RecordedRequest> sent = l.api.backend().requestsTo(pairingPath);
        QCOMPARE(sent.size(), 1);
        // Compared byte for byte, so the body holds the device uuid and no other field.
        QCOMPARE(sent.first().body, QByteArray(R"({"device_uuid":"pc-1"})"));
    }

    void theReportAsksForItsPeriod_data() {
        // -1: no limit.
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("query");
        QTest::newRow("today's last ten")
            << 10 << "date_from=2026-03-02&date_to=2026-03-02&limit=10";
        // Without a limit the parameter is left out altogether, not sent as -1 or empty.
        QTest::newRow("a period") << -1 << "date_from=2026-03-02&date_to=2026-03-02";
    }
    void theReportAsksForItsPeriod() {
        QFETCH(int, limit);
        QFETCH(QString, query);
        Links l;
        QVERIFY(l.api.ready());
        // The id is scripted as the text "12" and expected below as the number 12, so the reader
        // has to accept ids in quotes.
        l.api.backend().respond(
            "GET", reportPath,
            ScriptedResponse::json(
                200, Json{{"jobs", Json::array({Json{{"id", "12"}, {"status", "done"}}})}}));
        const QList<PrintJobReportModel> rows = awaitTask(
            l.repository.listReport(QStringLiteral("2026-03-02"), QStringLiteral("2026-03-02"),
                                    limit < 0 ? std::nullopt : std::optional<int>(limit)));
        // The whole query string is compared, so the order of the parameters counts too.
        QCOMPARE(l.api.backend().requestsTo(reportPath).first().query, query);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().id, 12);
        QCOMPARE(rows.first().status, QStringLiteral("done"));
    }

    // A creator_name that is a number spoils the row. The repository lets the JsonReadError
    // through to whoever awaits it, instead of dropping the row or returning an empty list.
    void anUnreadableReportRowFails() {
        Links l;
        QVERIFY(l.api.ready());
        l.api.backend().respond(
            "GET", reportPath,
            ScriptedResponse::json(200, Json{{"jobs", Json::array({Json{{"creator_name", 4}}})}}));
        QVERIFY_THROWS_EXCEPTION(JsonReadError,
                                 awaitTask(l.repository.listReport(QStringLiteral("2026-03-01"),
                                                                   QStringLiteral("2026-03-02"))));
    }
};

}  // namespace PrintTargetsTest

// Runs with an event loop but no GUI. The .moc include below is needed because the Q_OBJECT class
// is defined in a .cpp file.
QTEST_GUILESS_MAIN(PrintTargetsTest::TestPrintTargets)
#include "tst_print_targets.moc"
