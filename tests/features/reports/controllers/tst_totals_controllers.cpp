/*
 * Checks the controllers that add up commissions and service fees by employee, for the overall
 * summary and for one employee's detail. Both kinds come from separate requests to a scripted back
 * end. Most of the tests hold the answers back, so that both requests can be seen waiting together
 * and the period or the controller can change before they are released. The load is started first,
 * then the test waits for the held requests, releases them and looks at the lines.
 */
#include <QtTest>

#include "features/commission/domain/repositories/commission_repository.h"
#include "features/reports/controllers/totals_detail_controller.h"
#include "features/reports/controllers/totals_report_controller.h"
#include "features/service_fee/domain/repositories/service_fee_repository.h"
#include "support/api_fixture.h"
#include "support/task_runner.h"
#include "util/app_constants.h"
#include "util/json.h"

namespace TotalsControllersTest {

namespace {

const QString& commissionSummary = AppConstants::commissionsSummaryUri;
const QString& feeSummary = AppConstants::serviceFeesSummaryUri;

// One employee's summary in the shape both kinds share; only the key of the total differs. The
// extra braces around the inner object make "summary" a list with one entry. The pending amount
// goes out as a string and the paid amount as a number.
Json summaryOf(const char* totalKey, qint64 employee, const char* name, const char* pending) {
    return Json{{"totals", {{totalKey, pending}}},
                {"summary",
                 {{{"employee_id", employee},
                   {"employee_name", name},
                   {"pending_amount", pending},
                   {"paid_amount", 0}}}}};
}

ScriptedResponse commissionAnswer() {
    return ScriptedResponse::json(200, summaryOf("total_commission", 7, "Ana", "10"));
}

ScriptedResponse feeAnswer() {
    return ScriptedResponse::json(200, summaryOf("total_fee", 8, "Bruno", "20"));
}

ScriptedResponse failed() {
    return ScriptedResponse::json(500, Json::object());
}

// A 200 whose summary is not a list: neither a failure nor a summary.
ScriptedResponse unreadable() {
    return ScriptedResponse::json(200, Json{{"summary", "nada"}});
}

// Keeps the order of the lines, so a comparison checks the sorting as well as who is there.
QStringList namesOf(const QList<EmployeeTotals>& lines) {
    QStringList names;
    for (const EmployeeTotals& line : lines) names.append(line.employeeName);
    return names;
}

// The moment the report is opened. The default period runs from the first of its month at midnight
// up to this moment: 2026-03-01 00:00 to 2026-03-17 14:05.
const QDateTime opened(QDate(2026, 3, 17), QTime(14, 5));

struct Fixture {
    ApiFixture api;
    CommissionRepository commissions{api.client()};
    ServiceFeeRepository fees{api.client()};
    // The body runs before the members are destroyed, so open requests can finish while the client
    // and the repositories still exist. Controllers declared after the fixture are gone by then.
    ~Fixture() { api.settle(); }
};

}  // namespace

// The overall summary's two requests and its detail's: asked together, taken once both have
// answered, a failed or unreadable one counted as nothing of its kind.
class TestTotalsControllers final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Both summaries are in flight at once: neither is answered before the other is asked.
    void bothSummariesAreAskedTogether() {
        Fixture f;
        QVERIFY(f.api.ready());
        // Holding both answers is what proves the point: if load() waited for the commissions
        // before asking for the fees, only one request would ever be held and waitForHeld(2) would
        // fail.
        f.api.backend().respond("GET", commissionSummary, commissionAnswer().held());
        f.api.backend().respond("GET", feeSummary, feeAnswer().held());
        TotalsReportController report(f.commissions, f.fees, opened);
        QCOMPARE(report.dateFrom(), QDateTime(QDate(2026, 3, 1), QTime(0, 0)));
        QCOMPARE(report.dateTo(), opened);
        auto loading = startTask(report.load());
        QVERIFY(report.isLoading());
        QVERIFY(f.api.backend().waitForHeld(2));
        // Only the days go into the query; the 14:05 of the end is left out.
        for (const QString& path : {commissionSummary, feeSummary})
            QCOMPARE(f.api.backend().requestsTo(path).last().query,
                     QStringLiteral("date_from=2026-03-01&date_to=2026-03-17"));
        QVERIFY(report.isLoading());
        f.api.backend().releaseHeld();
        QVERIFY(loading.wait());
        QVERIFY(!report.isLoading());
        // The two kinds end up in one list: Bruno's pending 20 stands ahead of Ana's 10, although
        // Ana comes from the commissions.
        QCOMPARE(namesOf(report.lines()), (QStringList{"Bruno", "Ana"}));
    }

    // Ana appears only in the commissions and Bruno only in the fees, so the names left over tell
    // which kind was taken.
    void aKindThatFailsCountsAsNone_data() {
        QTest::addColumn<bool>("commissionFails");
        QTest::addColumn<bool>("feeFails");
        QTest::addColumn<bool>("unreadableFailure");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("the commissions fail") << true << false << false << QStringList{"Bruno"};
        QTest::newRow("the fees fail") << false << true << false << QStringList{"Ana"};
        QTest::newRow("both fail") << true << true << false << QStringList{};
        QTest::newRow("unreadable commissions") << true << false << true << QStringList{"Bruno"};
        QTest::newRow("unreadable fees") << false << true << true << QStringList{"Ana"};
    }
    void aKindThatFailsCountsAsNone() {
        QFETCH(bool, commissionFails);
        QFETCH(bool, feeFails);
        QFETCH(bool, unreadableFailure);
        QFETCH(QStringList, names);
        Fixture f;
        QVERIFY(f.api.ready());
        // One flag chooses between a 500 and a 200 that cannot be read; both have to lead to the
        // same result.
        const ScriptedResponse failure = unreadableFailure ? unreadable() : failed();
        f.api.backend().respond("GET", commissionSummary,
                                commissionFails ? failure : commissionAnswer());
        f.api.backend().respond("GET", feeSummary, feeFails ? failure : feeAnswer());
        TotalsReportController report(f.commissions, f.fees, opened);
        // The load has to end normally even when both kinds fail, leaving an empty list and no
        // loading state.
        QVERIFY(awaitTask(ended(report.load())));
        QCOMPARE(report.commissionSummary().has_value(), !commissionFails);
        QCOMPARE(report.feeSummary().has_value(), !feeFails);
        QCOMPARE(namesOf(report.lines()), names);
        QVERIFY(!report.isLoading());
    }

    // A new period while a load is out: only the newer load's answers are taken.
    void aNewPeriodDropsTheOlderAnswers() {
        Fixture f;
        QVERIFY(f.api.ready());
        const auto byMonth = [](const char* key, const char* marchName, const char* februaryName) {
            // Answers by the period asked for, so the name in a line shows which load it came
            // from. The captures are copies because the outer lambda has returned long before a
            // request arrives.
            return [=](const RecordedRequest& request) {
                const bool march = request.query.contains("date_from=2026-03-01");
                return ScriptedResponse::json(
                           200, summaryOf(key, 7, march ? marchName : februaryName, "1"))
                    .held();
            };
        };
        f.api.backend().on("GET", commissionSummary,
                           byMonth("total_commission", "Março", "Fevereiro"));
        // Employee 7 is in both kinds, so they join in a single line, and the expected name is the
        // one from the commissions, not "x" or "y".
        f.api.backend().on("GET", feeSummary, byMonth("total_fee", "x", "y"));
        TotalsReportController report(f.commissions, f.fees, opened);
        auto march = startTask(report.load());
        QVERIFY(f.api.backend().waitForHeld(2));
        // Starts a load of its own: the 2 requests for March are still held and 2 for February
        // join them, which makes the 4 waited for.
        report.setDateRange(QDateTime(QDate(2026, 2, 1), QTime(0, 0)),
                            QDateTime(QDate(2026, 2, 28), QTime(0, 0)));
        QVERIFY(f.api.backend().waitForHeld(4));
        // Called once for each of the two February requests, while those for March stay held.
        QVERIFY(f.api.backend().releaseHeldWhere(
            [](const RecordedRequest& r) { return r.query.contains("date_from=2026-02-01"); }));
        QVERIFY(f.api.backend().releaseHeldWhere(
            [](const RecordedRequest& r) { return r.query.contains("date_from=2026-02-01"); }));
        // The loading state follows the newest load, so it ends here although the March load is
        // still out.
        QTRY_VERIFY(!report.isLoading());
        QCOMPARE(namesOf(report.lines()), QStringList{"Fevereiro"});
        // The March answers arrive last. Taking them would put "Março" in the list, so the order
        // of arrival must not decide.
        f.api.backend().releaseHeld();
        QVERIFY(march.wait());
        QCOMPARE(namesOf(report.lines()), QStringList{"Fevereiro"});
        QVERIFY(!report.isLoading());
    }

    // The opening that asked may be closed before the answers come.
    void aControllerGoneBeforeTheAnswers() {
        Fixture f;
        QVERIFY(f.api.ready());
        f.api.backend().respond("GET", commissionSummary, commissionAnswer().held());
        f.api.backend().respond("GET", feeSummary, feeAnswer().held());
        // On the heap so that the test can destroy it between the request and the answer.
        auto report = std::make_unique<TotalsReportController>(f.commissions, f.fees, opened);
        auto loading = startTask(report->load());
        QVERIFY(f.api.backend().waitForHeld(2));
        report.reset();
        f.api.backend().releaseHeld();
        // The task outlives its controller and still has to end. Whatever runs in load() after the
        // answers must therefore not touch the controller without knowing that it is still there.
        QVERIFY(loading.wait());
    }

    void theDetailAsksBothListsTogether_data() {
        QTest::addColumn<int>("commissionStatus");
        QTest::addColumn<int>("feeStatus");
        QTest::addColumn<int>("commissions");
        QTest::addColumn<int>("fees");
        // The last two columns are the sizes expected: 2 commissions against 1 fee, so the lists
        // cannot be mistaken for one another, and 0 for the kind that fails.
        QTest::newRow("both answer") << 200 << 200 << 2 << 1;
        QTest::newRow("the commissions fail") << 500 << 200 << 0 << 1;
        QTest::newRow("the fees fail") << 200 << 403 << 2 << 0;
    }
    void theDetailAsksBothListsTogether() {
        QFETCH(int, commissionStatus);
        QFETCH(int, feeStatus);
        QFETCH(int, commissions);
        QFETCH(int, fees);
        Fixture f;
        QVERIFY(f.api.ready());
        const Json record{
            {"id", 1}, {"employee_id", 7}, {"status", "pending"}, {"commission_type", "fixed"}};
        // The body is a proper list even with status 500, so an empty result comes from the status
        // and not from the body.
        f.api.backend().respond(
            "GET", AppConstants::commissionsUri,
            ScriptedResponse::json(commissionStatus, Json::array({record, record})).held());
        f.api.backend().respond("GET", AppConstants::serviceFeesUri,
                                ScriptedResponse::json(feeStatus, Json::array({record})).held());
        TotalsDetailController detail(f.commissions, f.fees, 7,
                                      QDateTime(QDate(2026, 2, 1), QTime(0, 0)),
                                      QDateTime(QDate(2026, 2, 28), QTime(0, 0)));
        // The detail counts as loading from its construction, before load() is called, so it does
        // not look empty at first.
        QVERIFY(detail.isLoading());
        auto loading = startTask(detail.load());
        QVERIFY(f.api.backend().waitForHeld(2));
        // Both lists are asked for with the same period and with the employee given to the
        // constructor.
        for (const QString& path : {AppConstants::commissionsUri, AppConstants::serviceFeesUri})
            QCOMPARE(f.api.backend().requestsTo(path).last().query,
                     QStringLiteral("date_from=2026-02-01&date_to=2026-02-28&employee_id=7"));
        QVERIFY(detail.isLoading());
        f.api.backend().releaseHeld();
        QVERIFY(loading.wait());
        QVERIFY(!detail.isLoading());
        QCOMPARE(detail.commissions().size(), commissions);
        QCOMPARE(detail.fees().size(), fees);
    }
};

}  // namespace TotalsControllersTest

// Unlike a guiless main, this one creates a GUI or widgets application when the test is built with
// those Qt modules.
QTEST_MAIN(TotalsControllersTest::TestTotalsControllers)
#include "tst_totals_controllers.moc"
