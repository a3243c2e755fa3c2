/*
 * Drives a ServiceFeeController against a scripted back end and compares the requests it sends
 * with the state it keeps afterwards. Each test builds its own Fixture, scripts replies by method
 * and address, then awaits a fetch or command, or starts one and lets it run while the test goes
 * on. A reply has to be scripted before the call that needs it, and a later script for the same
 * address takes the place of the earlier one. Data-driven tests build a new Fixture for each row,
 * so controller state doesn't pass between rows.
 */
#include <QtTest>

#include <QUrlQuery>

#include "features/employee/domain/models/employee_model.h"
#include "features/service_fee/controllers/service_fee_controller.h"
#include "features/service_fee/domain/repositories/service_fee_repository.h"
#include "support/api_fixture.h"
#include "support/task_runner.h"
#include "util/app_constants.h"
#include "util/clock.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace ServiceFeeControllerTest {

namespace {

// The member order matters: the repository is built from api.client() and the controller from the
// repository, and destruction runs the other way round. The controller sits behind a pointer so
// that the constructor body can set the clock before building it.
struct Fixture {
    ApiFixture api;
    ServiceFeeRepository repository{api.client()};
    std::unique_ptr<ServiceFeeController> controller;
    Fixture() {
        // The controller takes its first period from the clock as it is built: 17 March 2026 gives
        // 2026-03-01 to 2026-03-17. With the clock set after the next line, the expected queries
        // would depend on the day of the run.
        Clock::set(QDateTime(QDate(2026, 3, 17), QTime(14, 5)));
        controller = std::make_unique<ServiceFeeController>(repository);
    }
    ~Fixture() {
        // Members are destroyed only after this body, so work still under way finishes while the
        // controller and repository exist. The clock is static and would otherwise carry its set
        // time into the next test.
        api.settle();
        Clock::reset();
    }
};

}  // namespace

// The waiters' service fees: the records and summary read leniently where the back end is loose
// and strictly where a reply cannot be used, the period and filter sent, the commands' answers.
class TestServiceFeeController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theMonthSoFarIsAskedForUntilChanged() {
        Fixture f;
        QVERIFY(f.api.ready());
        // An empty object has neither totals nor lines; it has to read as a total of 0.0 and an
        // empty list, not as a failure.
        f.api.backend().respond("GET", AppConstants::serviceFeesSummaryUri,
                                ScriptedResponse::json(200, Json::object()));
        // Moving the clock into April separates the two possible behaviours: a controller that
        // worked out its range at each fetch would not send the March dates expected below.
        Clock::set(QDateTime(QDate(2026, 4, 2), QTime(9, 0)));
        QVERIFY(awaitTask(ended(f.controller->fetchSummary())));
        const RecordedRequest asked =
            f.api.backend().requestsTo(AppConstants::serviceFeesSummaryUri).last();
        // Without a filter, no employee is sent; the range stays the one made at creation.
        QCOMPARE(asked.query, QStringLiteral("date_from=2026-03-01&date_to=2026-03-17"));
        // A failed QVERIFY leaves the test, so the lines below never dereference an empty summary.
        QVERIFY(f.controller->summaryResponse());
        QCOMPARE(f.controller->summaryResponse()->total, 0.0);
        QVERIFY(f.controller->summaryResponse()->summary.isEmpty());
        EmployeeModel ana;
        ana.id = 7;
        // Setting the filter starts a fetch by itself and hands back no task to await, which is
        // why the test settles the whole api before looking at the last request.
        f.controller->setEmployeeFilter(ana);
        QVERIFY(f.api.settle());
        QCOMPARE(f.api.backend().requestsTo(AppConstants::serviceFeesSummaryUri).last().query,
                 QStringLiteral("date_from=2026-03-01&date_to=2026-03-17&employee_id=7"));
        QVERIFY(!f.controller->isLoading());
    }

    // A summary asked for an older period that answers after the newer one is dropped: the
    // figures always belong to the period and filter shown, and the spinner follows the newest.
    void anOlderSummaryAnsweringLastIsDropped() {
        Fixture f;
        QVERIFY(f.api.ready());
        // Each period gets its own total, 1.00 for March and 2.00 for any other, so the total
        // shown tells which reply was kept. Holding the replies lets the test choose the order in
        // which they arrive.
        f.api.backend().on("GET", AppConstants::serviceFeesSummaryUri,
                           [](const RecordedRequest& request) {
                               const bool march = request.query.contains("date_from=2026-03-01");
                               ScriptedResponse held = ScriptedResponse::json(
                                   200, Json{{"totals", {{"total_fee", march ? "1.00" : "2.00"}}}});
                               held.hold = true;
                               return held;
                           });
        QCOMPARE(f.controller->dateFrom(), QDateTime(QDate(2026, 3, 1), QTime(0, 0)));
        QCOMPARE(f.controller->dateTo(), QDateTime(QDate(2026, 3, 17), QTime(14, 5)));
        // Started, not awaited: its reply is held until further down, so awaiting it here would
        // block the test.
        auto march = startTask(f.controller->fetchSummary());
        // Waiting until March is held makes it certain that it is the older of the two requests.
        QVERIFY(f.api.backend().waitForHeld(1));
        // Changing the range sends a fetch of its own, which is the second held request.
        f.controller->setDateRange(QDateTime(QDate(2026, 2, 1), QTime(0, 0)),
                                   QDateTime(QDate(2026, 2, 28), QTime(0, 0)));
        QCOMPARE(f.controller->dateFrom().date(), QDate(2026, 2, 1));
        QVERIFY(f.api.backend().waitForHeld(2));
        QVERIFY(f.api.backend().releaseHeldWhere(
            [](const RecordedRequest& r) { return r.query.contains("date_from=2026-02-01"); }));
        QTRY_VERIFY(f.controller->summaryResponse().has_value());
        QCOMPARE(f.controller->summaryResponse()->total, 2.0);
        // March is still held at this point, so an older request under way must not keep the
        // spinner on.
        QVERIFY(!f.controller->isLoading());
        // Now the March reply arrives last. Its fetch runs to its end, yet the total has to stay
        // 2.0 and not turn into 1.0.
        f.api.backend().releaseHeld();
        QVERIFY(march.wait());
        QCOMPARE(f.controller->summaryResponse()->total, 2.0);
        QVERIFY(!f.controller->isLoading());

        // A filter the report drops goes without a request; the next fetch asks for everybody.
        EmployeeModel ana;
        ana.id = 7;
        // Replaces the holding handler, so the fetches from here on are answered without a
        // release.
        f.api.backend().respond("GET", AppConstants::serviceFeesSummaryUri,
                                ScriptedResponse::json(200, Json::object()));
        f.controller->setEmployeeFilter(ana);
        QVERIFY(f.api.settle());
        // Counted after settling, so the request made by setEmployeeFilter is already included and
        // cannot be mistaken for one made by dropping the filter.
        const int asked = f.api.backend().requestCount(AppConstants::serviceFeesSummaryUri);
        f.controller->dropEmployeeFilter();
        QVERIFY(!f.controller->employeeFilterId());
        QCOMPARE(f.api.backend().requestCount(AppConstants::serviceFeesSummaryUri), asked);
        QVERIFY(awaitTask(ended(f.controller->fetchSummary())));
        QCOMPARE(f.api.backend().requestsTo(AppConstants::serviceFeesSummaryUri).last().query,
                 QStringLiteral("date_from=2026-02-01&date_to=2026-02-28"));
    }

    void recordsAreReadLeniently() {
        Fixture f;
        QVERIFY(f.api.ready());
        // The first record tests the fallbacks: a null last name and stray spaces give "Ana", the
        // text "12.50" gives 12.5, "12,50" with a comma gives 0.0, and the absent status, name and
        // type take defaults. The second has a null employee and a plain number as order total.
        f.api.backend().respond("GET", AppConstants::serviceFeesUri,
                                ScriptedResponse::json(200, Json::parse(R"([
                {"id": 1, "employee_id": 7, "employee": {"f_name": " Ana ", "l_name": null,
                 "role": {"name": "Garçom"}}, "fee_amount": "12.50", "fee_rate": "12,50",
                 "paid_at": "2026-03-02 10:00:00", "created_at": "não é data"},
                {"id": 2, "employee_id": 7, "employee": null, "status": "paid",
                 "fee_name": "Couvert", "fee_type": "value", "order_total": 80}
            ])")));
        QVERIFY(awaitTask(ended(f.controller->fetchRecords(7))));
        QCOMPARE(f.api.backend().requestsTo(AppConstants::serviceFeesUri).last().query,
                 QStringLiteral("date_from=2026-03-01&date_to=2026-03-17&employee_id=7"));
        const QList<ServiceFeeRecord> records = f.controller->records();
        QCOMPARE(records.size(), 2);
        QCOMPARE(records[0].employeeName, QStringLiteral("Ana"));
        QCOMPARE(records[0].roleName, QStringLiteral("Garçom"));
        QCOMPARE(records[0].feeAmount, 12.5);
        QCOMPARE(records[0].feeRate, 0.0);
        QCOMPARE(records[0].feeName, QStringLiteral("Taxa de serviço"));
        QCOMPARE(records[0].feeType, QStringLiteral("percent"));
        QVERIFY(records[0].isPending());
        QCOMPARE(records[0].paidAt->date(), QDate(2026, 3, 2));
        // An unreadable creation date falls back to the current time. Exact equality can be tested
        // because the Fixture has set the clock.
        QCOMPARE(records[0].createdAt, Clock::now());
        QVERIFY(!records[1].isPending());
        QCOMPARE(records[1].orderTotal, 80.0);
    }

    // These rows mark where leniency ends. Amounts may be text but an id may not; an employee may
    // be null but not a number; a status may be absent but not numeric.
    void unreadableRepliesFailTheCall_data() {
        QTest::addColumn<QByteArray>("records");
        QTest::newRow("not a list") << QByteArray(R"({"data": []})");
        QTest::newRow("id as text") << QByteArray(R"([{"id": "1", "employee_id": 7}])");
        QTest::newRow("no employee") << QByteArray(R"([{"id": 1}])");
        QTest::newRow("employee not an object")
            << QByteArray(R"([{"id": 1, "employee_id": 7, "employee": 3}])");
        QTest::newRow("status a number")
            << QByteArray(R"([{"id": 1, "employee_id": 7, "status": 2}])");
    }
    void unreadableRepliesFailTheCall() {
        QFETCH(QByteArray, records);
        Fixture f;
        QVERIFY(f.api.ready());
        f.api.backend().respond("GET", AppConstants::serviceFeesUri,
                                ScriptedResponse::json(200, Json::parse(records.toStdString())));
        QVERIFY_THROWS_EXCEPTION(JsonReadError, awaitTask(f.controller->fetchRecords(7)));
    }

    // The last column separates two kinds of failure: a 500 ends the fetch quietly, while a 200
    // with an unusable body ends it with JsonReadError. Absent totals are accepted elsewhere, but
    // totals of the wrong type are not.
    void aSummaryThatFailsLeavesNoSummaryAndNoSpinner_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("throws");
        QTest::newRow("server error") << 500 << QByteArray("{}") << false;
        QTest::newRow("totals not an object") << 200 << QByteArray(R"({"totals": []})") << true;
        QTest::newRow("line without employee")
            << 200 << QByteArray(R"({"summary": [{"employee_name": "Ana"}]})") << true;
    }
    void aSummaryThatFailsLeavesNoSummaryAndNoSpinner() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, throws);
        Fixture f;
        QVERIFY(f.api.ready());
        // A good summary is loaded first, so the final check proves that the failure cleared it
        // and not merely that none was ever set.
        f.api.backend().respond(
            "GET", AppConstants::serviceFeesSummaryUri,
            ScriptedResponse::json(200, Json::parse(R"({"totals": {"total_fee": "12.50"},
                                    "summary": [{"employee_id": 7, "pending_amount": 3}]})")));
        QVERIFY(awaitTask(ended(f.controller->fetchSummary())));
        QCOMPARE(f.controller->summaryResponse()->total, 12.5);
        QCOMPARE(f.controller->summaryResponse()->summary.first().pendingAmount, 3.0);
        f.api.backend().respond("GET", AppConstants::serviceFeesSummaryUri,
                                ScriptedResponse::json(status, Json::parse(body.toStdString())));
        // Waiting and reading the result are kept apart: wait() succeeds even when the fetch
        // failed, and result() then rethrows the error.
        auto fetch = startTask(f.controller->fetchSummary());
        QVERIFY(fetch.wait());
        bool threw = false;
        try {
            fetch.result();
        } catch (const JsonReadError&) {
            threw = true;
        }
        QCOMPARE(threw, throws);
        QVERIFY(!f.controller->summaryResponse());
        QVERIFY(!f.controller->isLoading());
    }

    void commandsAndTheirAnswers_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("200") << 200 << true;
        QTest::newRow("201") << 201 << true;
        QTest::newRow("422") << 422 << false;
    }
    void commandsAndTheirAnswers() {
        QFETCH(int, status);
        QFETCH(bool, accepted);
        Fixture f;
        QVERIFY(f.api.ready());
        for (const QString& path :
             {AppConstants::serviceFeesMarkPaidBulkUri, AppConstants::serviceFeesVoidByOrderUri,
              AppConstants::serviceFeesUri})
            f.api.backend().respond("POST", path,
                                    ScriptedResponse::json(status, {{"message", "x"}}));
        f.api.backend().respond("GET", AppConstants::serviceFeesSummaryUri,
                                ScriptedResponse::json(200, Json::object()));
        // The refresh is counted straight after this without settling, so an accepted command must
        // have sent its summary request before it finishes.
        QCOMPARE(awaitTask(f.controller->markPaidBulk(7)), accepted);
        // Only an accepted change refreshes the summary.
        QCOMPARE(f.api.backend().requestsTo(AppConstants::serviceFeesSummaryUri).size(),
                 accepted ? 1 : 0);
        // The whole body is compared, so an extra key fails too. The period comes from the
        // controller, not from the call, and the request is a POST that names put in its body.
        QCOMPARE(
            f.api.backend().requestsTo(AppConstants::serviceFeesMarkPaidBulkUri).first().json(),
            (Json{{"employee_id", 7},
                  {"date_from", "2026-03-01"},
                  {"date_to", "2026-03-17"},
                  {"_method", "put"}}));
        QCOMPARE(awaitTask(f.controller->voidByOrderId(55)), accepted);
        QCOMPARE(f.api.backend().requestsTo(AppConstants::serviceFeesVoidByOrderUri).first().json(),
                 (Json{{"order_id", 55}, {"_method", "put"}}));
        // Only the end of the call is checked here, not whether it was accepted, so this holds for
        // the 422 row as well.
        QVERIFY(awaitTask(ended(f.controller->saveFeeRecord(7, QStringLiteral("Taxa de serviço"),
                                                            QStringLiteral("percent"), 900, 4,
                                                            33.33, 0.9998999999999999, 10, 80))));
        const Json saved = f.api.backend().requestsTo(AppConstants::serviceFeesUri).first().json();
        QStringList keys;
        for (auto it = saved.begin(); it != saved.end(); ++it)
            keys.append(QString::fromStdString(it.key()));
        // Comparing lists pins the order of the keys as well as their presence; the expected order
        // is not alphabetical.
        QCOMPARE(keys, (QStringList{"employee_id", "order_id", "table_number", "order_total",
                                    "employee_order_total", "fee_name", "fee_type", "fee_rate",
                                    "fee_amount"}));
        // Money is sent in cents.
        QCOMPARE(saved["fee_amount"].get<double>(), 1.0);
        QCOMPARE(saved["employee_order_total"].get<double>(), 33.33);
    }
};

}  // namespace ServiceFeeControllerTest

// No widgets are used, so a core application without a GUI is enough. The moc include after it is
// needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(ServiceFeeControllerTest::TestServiceFeeController)
#include "tst_service_fee_controller.moc"
