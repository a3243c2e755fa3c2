/*
 * Runs the commission controller and its repository against a scripted back end, checking the
 * request bodies and queries sent and the values read from the answers. A fixture built inside
 * each test pins the clock, scripts the answer to the POST and takes both down again at the end.
 * The tests first verify that the API is ready, then await a controller task, and after that look
 * at the recorded requests or the controller's state. GET answers are scripted in the test itself,
 * before the fetch that needs them.
 */
#include <QtTest>

#include "features/commission/controllers/commission_controller.h"
#include "features/commission/domain/repositories/commission_repository.h"
#include "features/employee/domain/models/employee_model.h"
#include "support/api_fixture.h"
#include "support/task_runner.h"
#include "support/test_metatypes.h"
#include "util/app_constants.h"
#include "util/clock.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace CommissionControllerTest {

namespace {

// The declaration order matters: the repository uses the client of api, and the controller uses
// the repository, so destruction in reverse order takes the controller down first.
struct Fixture {
    ApiFixture api;
    CommissionRepository repository{api.client()};
    // A pointer, so that the controller can be created in the constructor body after the clock has
    // been pinned.
    std::unique_ptr<CommissionController> controller;
    Fixture() {
        // The time is shared beyond this object, and the summary's date range is derived from it:
        // the 17th gives a range of 1 to 17 March.
        Clock::set(QDateTime(QDate(2026, 3, 17), QTime(14, 5)));
        controller = std::make_unique<CommissionController>(repository);
        api.backend().respond("POST", AppConstants::commissionsUri,
                              ScriptedResponse::json(201, {{"message", "ok"}}));
    }
    ~Fixture() {
        // Runs in the destructor body, while the controller and repository still exist for
        // whatever work is left to finish.
        api.settle();
        Clock::reset();
    }
};

// The optional parameters let a test leave out the id, the type or the value separately.
EmployeeModel employee(std::optional<qint64> id, std::optional<QString> type,
                       std::optional<double> value) {
    EmployeeModel e;
    e.id = id;
    e.commissionType = type;
    e.commissionValue = value;
    return e;
}

}  // namespace

// The employees' commissions: worked out at the table closing and recorded, read back by the
// reports.
class TestCommissionController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void commissionsAreWorkedOut_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("orderTotal");
        QTest::addColumn<double>("amount");
        QTest::newRow("5 % of 80.00") << "percentage" << 5.0 << 80.0 << 4.0;
        QTest::newRow("fixed whatever the order") << "fixed" << 3.5 << 500.0 << 3.5;
        // In cents, as every amount of money the back end keeps.
        QTest::newRow("3 % of 33.33 in cents") << "percentage" << 3.0 << 33.33 << 1.0;
        // "percentage" is the type that brings the order total into the sum; here the 10.00 is
        // ignored and the value 2.00 is the amount.
        QTest::newRow("an unknown type is a fixed amount") << "bonus" << 2.0 << 10.0 << 2.0;
    }
    void commissionsAreWorkedOut() {
        QFETCH(QString, type);
        QFETCH(double, value);
        QFETCH(double, orderTotal);
        QFETCH(double, amount);
        Fixture f;
        QVERIFY(f.api.ready());
        QVERIFY(awaitTask(
            ended(f.controller->saveCommission(employee(7, type, value), 900, 4, orderTotal))));
        const Json sent = f.api.backend().requestsTo(AppConstants::commissionsUri).first().json();
        QStringList keys;
        // Keys are collected in the order they were written, so a reordered body fails as much as
        // a missing key does.
        for (auto it = sent.begin(); it != sent.end(); ++it)
            keys.append(QString::fromStdString(it.key()));
        QCOMPARE(keys, (QStringList{"employee_id", "order_id", "table_number", "order_total",
                                    "commission_type", "commission_value", "commission_amount"}));
        QCOMPARE(sent["employee_id"], 7);
        QCOMPARE(sent["order_total"].get<double>(), orderTotal);
        QCOMPARE(sent["commission_value"].get<double>(), value);
        QCOMPARE(sent["commission_amount"].get<double>(), amount);
        QCOMPARE(sent["commission_type"], type.toStdString());
    }

    // Each row lacks one of the two fields and keeps the other, so neither is enough by itself.
    void anEmployeeWithoutTypeOrValueGetsNoRequest_data() {
        QTest::addColumn<std::optional<QString>>("type");
        QTest::addColumn<std::optional<double>>("value");
        QTest::newRow("no value") << std::optional<QString>("percentage")
                                  << std::optional<double>();
        QTest::newRow("no type") << std::optional<QString>() << std::optional<double>(5.0);
    }
    void anEmployeeWithoutTypeOrValueGetsNoRequest() {
        QFETCH(std::optional<QString>, type);
        QFETCH(std::optional<double>, value);
        Fixture f;
        QVERIFY(f.api.ready());
        // The task ends normally here: a missing type or value quietly skips the recording, while
        // a missing id below throws std::invalid_argument.
        QVERIFY(
            awaitTask(ended(f.controller->saveCommission(employee(7, type, value), 900, 4, 80))));
        QVERIFY(f.api.backend().requestsTo(AppConstants::commissionsUri).isEmpty());
        // Without an id the closing is told before anything is sent.
        QVERIFY_THROWS_EXCEPTION(
            std::invalid_argument,
            awaitTask(f.controller->saveCommission(
                employee(std::nullopt, QStringLiteral("fixed"), 1.0), 900, 4, 80)));
        QVERIFY(f.api.backend().requestsTo(AppConstants::commissionsUri).isEmpty());
    }

    void recordsAndSummary() {
        Fixture f;
        QVERIFY(f.api.ready());
        // The amount comes as the text "4.00" and has to be read as the number 4.0.
        f.api.backend().respond("GET", AppConstants::commissionsUri,
                                ScriptedResponse::json(200, Json::parse(R"([
                                    {"id": 1, "employee_id": 7, "commission_type": "percentage",
                                     "commission_amount": "4.00", "status": "voided"}])")));
        QVERIFY(awaitTask(ended(f.controller->fetchRecords(7))));
        QCOMPARE(f.controller->records().size(), 1);
        QVERIFY(f.controller->records().first().isVoided());
        QVERIFY(!f.controller->records().first().isPending());
        QCOMPARE(f.controller->records().first().commissionAmount, 4.0);
        // Replaces the previous answer for the same address. A commission type that is a number
        // makes the whole fetch throw through the awaited task.
        f.api.backend().respond("GET", AppConstants::commissionsUri,
                                ScriptedResponse::json(200, Json::parse(R"([
                                    {"id": 1, "employee_id": 7, "commission_type": 5}])")));
        QVERIFY_THROWS_EXCEPTION(JsonReadError, awaitTask(f.controller->fetchRecords(7)));
        f.api.backend().respond(
            "GET", AppConstants::commissionsSummaryUri,
            ScriptedResponse::json(200, Json::parse(R"({"totals": {"total_commission": 9.5},
                                    "summary": [{"employee_id": 7, "total_commission": "9.50"}]})")));
        QVERIFY(awaitTask(ended(f.controller->fetchSummary())));
        // fetchSummary was given no dates, so it fills in the range itself, from the first of the
        // pinned month to the pinned day.
        QCOMPARE(f.api.backend().requestsTo(AppConstants::commissionsSummaryUri).last().query,
                 QStringLiteral("date_from=2026-03-01&date_to=2026-03-17"));
        // The overall total arrives as the number 9.5 and the employee's as the text "9.50"; both
        // read as the same value.
        QCOMPARE(f.controller->summaryResponse()->total, 9.5);
        QCOMPARE(f.controller->summaryResponse()->summary.first().total, 9.5);
    }
};

}  // namespace CommissionControllerTest

// Uses a main() without a GUI application; the .moc include below supplies the meta-object code of
// the class above.
QTEST_GUILESS_MAIN(CommissionControllerTest::TestCommissionController)
#include "tst_commission_controller.moc"
