/*
 * Drives the fiscal and print-job reports through their real routes and widgets, against a
 * scripted backend and a fixed clock where dates matter. Each test signs in, scripts the answers,
 * registers features and then routes, navigates by name, and checks both what the screen shows and
 * the query the backend received. Answers must be scripted before navigation, because opening a
 * report already sends its first request. Request counts then tie every later action to one
 * further request.
 */
#include <QtTest>

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>

#include "common/widgets/entity_grid_view.h"
#include "features/auth/auth_registration.h"
#include "features/fiscal/controllers/fiscal_report_controller.h"
#include "features/fiscal/fiscal_registration.h"
#include "features/fiscal/screens/fiscal_report_screen.h"
#include "features/fiscal/screens/fiscal_routes.h"
#include "features/print_job/print_job_registration.h"
#include "features/reports/reports_registration.h"
#include "features/reports/screens/commission/widgets/date_range_picker_sheet.h"
#include "features/reports/screens/print_job/print_job_report_screen.h"
#include "features/reports/screens/reports_routes.h"
#include "helper/get_di.h"
#include "helper/navigation/navigation.h"
#include "helper/route_helper.h"
#include "support/event_loop.h"
#include "support/hosted_navigator.h"
#include "support/program_assets.h"
#include "support/screenshot.h"
#include "support/test_theme.h"
#include "support/wiring_fixture.h"
#include "util/app_constants.h"
#include "util/clock.h"
#include "util/json.h"

namespace ReportsRoutesTest {

namespace {

// A job of each status, two of them the signed-in employee's.
Json periodJobs() {
    // Job 3 spells the employee's name in other case and with two spaces, yet the restricted row
    // expects it, so the name match has to tolerate both. Job 4 has no job_type, job 5 an empty
    // creator_name, and jobs 1 and 5 no device_name. The owner rows expect all five ids, so none
    // of these gaps may drop a job or fail the list.
    return Json::parse(R"({"jobs":[
        {"id":1,"job_type":"order","status":"pending","creator_name":"Ana Souza",
         "created_at":"2026-03-18T09:05:00"},
        {"id":2,"job_type":"table_order","status":"claimed","creator_name":"João Lima",
         "device_name":"Caixa 2","created_at":"2026-03-18T09:20:00"},
        {"id":3,"job_type":"caixa_fechamento","status":"done","creator_name":"ana  SOUZA",
         "device_name":"Balcão","created_at":"2026-03-17T22:41:00"},
        {"id":4,"status":"failed","creator_name":"João Lima","device_name":"Cozinha",
         "error_message":"A impressora não respondeu em 10 s. Verifique o cabo de rede e se ela está ligada.",
         "created_at":"2026-03-17T12:00:00"},
        {"id":5,"job_type":"etiqueta","status":"cancelled","creator_name":"",
         "created_at":"2026-03-16T08:00:00"}]})");
}

}  // namespace

// In each test the fixture is declared before the navigator. Locals are destroyed in reverse
// order, so the navigator goes first, while the fixture's backend and store still exist.
class TestReportsRoutes final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { ProgramAssets::load(); }
    // Qt Test calls this after every test and data row, even one that a failed QVERIFY left early,
    // so a dark theme or fixed date can't leak into the next.
    void cleanup() {
        TestTheme::apply(false);
        Clock::reset();
    }

    // The fiscal report's period chip opens the reports' own sheet in the report's colour, and
    // the range confirmed there is the one the report asks for.
    void theFiscalReportsChipOpensThePeriodSheet() {
        // The default period runs from the first of the month to today, so this date gives 1 to 15
        // March. The previous month is then 1 to 28 February, 2026 not being a leap year.
        Clock::set(QDateTime(QDate(2026, 3, 15), QTime(10, 0)));
        WiringFixture w(ApiFixture::heldAnswerOptions());
        QVERIFY(w.ready());
        w.signIn(QStringLiteral("owner-token"));
        w.backend().respond("GET", AppConstants::fiscalReportUri,
                            ScriptedResponse::json(200, Json::parse(R"({"data":[]})")));
        registerAuth();
        registerFiscal();
        // Needed although the report is fiscal: the period sheet it opens belongs to the reports
        // feature.
        registerReports();
        HostedNavigator nav(QSize(720, 900));
        QVERIFY(nav.exposed());
        registerFiscalRoutes();
        registerReportsRoutes();
        Navigation::toNamed(RouteHelper::fiscalReport);
        FiscalReportScreen* report = nav.waitForTop<FiscalReportScreen>();
        QVERIFY(report);
        // Waiting for the opening request here makes the count of 2 further down attributable to
        // the confirmed period.
        QVERIFY(w.backend().waitForRequestsTo(AppConstants::fiscalReportUri, 1, 60'000));

        QTest::mouseClick(report->findChild<QAbstractButton*>("fiscalReportPeriodChip"),
                          Qt::LeftButton);
        DateRangePickerSheet* sheet = nav.waitForTop<DateRangePickerSheet>();
        QVERIFY(sheet);
        QCOMPARE(sheet->findChild<QLabel*>("periodRangeText")->text(),
                 QStringLiteral("01 mar. 2026  →  15 mar. 2026"));
        QVERIFY(!sheet->basis());
        QTest::mouseClick(sheet->findChild<QAbstractButton*>("periodPreset_mesPassado"),
                          Qt::LeftButton);
        QTest::mouseClick(sheet->findChild<QPushButton*>("periodConfirm"), Qt::LeftButton);
        QTRY_COMPARE(w.backend().requestCount(AppConstants::fiscalReportUri), 2);
        // Only the start of the query is compared, so further parameters may follow the dates. The
        // print-job test compares its whole query.
        QVERIFY(w.backend()
                    .requestsTo(AppConstants::fiscalReportUri)
                    .last()
                    .query.startsWith(QStringLiteral("date_from=2026-02-01&date_to=2026-02-28")));
        // Comparing pointers shows that closing the sheet uncovers the same screen instance, not a
        // newly built one.
        QTRY_COMPARE(nav.top<FiscalReportScreen>(), report);
        QVERIFY(w.settle());
    }

    // The print-job report through its route, as an employee without the report module: the
    // period's jobs from the double, only his own, and a new period asked again.
    void thePrintJobReportListsItsPeriod_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("restricted");
        // Each row is a full run of the test. The column names must match the QFETCH names below,
        // and their types too.
        QTest::newRow("owner, light") << false << false;
        QTest::newRow("owner, dark") << true << false;
        QTest::newRow("restricted employee") << false << true;
    }
    void thePrintJobReportListsItsPeriod() {
        QFETCH(bool, dark);
        QFETCH(bool, restricted);
        TestTheme::apply(dark);
        Clock::set(QDateTime(QDate(2026, 3, 18), QTime(10, 30)));
        WiringFixture w(ApiFixture::heldAnswerOptions());
        QVERIFY(w.ready());
        if (restricted) {
            w.signIn(QStringLiteral("employee-token"), QStringLiteral("vendor_employee"));
            // The module list holds no report entry, and the two names together form the "Ana
            // Souza" that the jobs' creator_name is matched against.
            w.store().setString(AppConstants::employeeModulesKey, R"(["order","pos"])");
            w.store().setString(AppConstants::employeeFirstNameKey, QStringLiteral("Ana"));
            w.store().setString(AppConstants::employeeLastNameKey, QStringLiteral("Souza"));
        } else {
            w.signIn(QStringLiteral("owner-token"));
        }
        // Every row gets the same five jobs, and the query checked below names no employee, so
        // narrowing the list to jobs 1 and 3 must happen in the app.
        w.backend().respond("GET", AppConstants::printJobsReportUri,
                            ScriptedResponse::json(200, periodJobs()));
        registerAuth();
        registerPrintJob();
        registerReports();
        HostedNavigator nav(QSize(560, 940));
        QVERIFY(nav.exposed());
        registerReportsRoutes();
        Navigation::toNamed(RouteHelper::printJobReport);
        PrintJobReportScreen* report = nav.waitForTop<PrintJobReportScreen>();
        QVERIFY(report);
        QCOMPARE(report->findChild<QLabel*>("printJobReportPeriodText")->text(),
                 QStringLiteral("01/03/2026 – 18/03/2026"));
        // The request and the jobs are read only once loading has ended; before that the list
        // could still be empty.
        QTRY_VERIFY(!report->isLoading());
        QCOMPARE(w.backend().requestsTo(AppConstants::printJobsReportUri).first().query,
                 QStringLiteral("date_from=2026-03-01&date_to=2026-03-18"));
        QList<qint64> ids;
        for (const PrintJobReportModel& job : report->jobs()) ids << job.id;
        // QList comparison includes order: the jobs must stay as answered, with job 1 of 09:05
        // ahead of job 2 of 09:20.
        QCOMPARE(ids, (restricted ? QList<qint64>{1, 3} : QList<qint64>{1, 2, 3, 4, 5}));
        QCOMPARE(report->list()->rowCount(), int(ids.size()));
        // A picture taken mid-animation would differ from run to run.
        QTRY_VERIFY(EventLoop::animationsStopped(nav.host()));
        // Each row gets its own file name, such as print_job_report_light_restricted, so no
        // picture overwrites another.
        QVERIFY(Screenshot::save(
            nav.host(), QStringLiteral("print_job_report_%1%2")
                            .arg(dark ? "dark" : "light", restricted ? "_restricted" : "")));

        // Another period: the sheet in the report's blue, then the new days asked for.
        w.backend().respond("GET", AppConstants::printJobsReportUri,
                            ScriptedResponse::json(200, Json::parse(R"({"jobs":[]})")));
        QTest::mouseClick(report->findChild<QPushButton*>("printJobReportPeriod"), Qt::LeftButton);
        DateRangePickerSheet* sheet = nav.waitForTop<DateRangePickerSheet>();
        QVERIFY(sheet);
        QVERIFY(!sheet->basis());
        QTest::mouseClick(sheet->findChild<QAbstractButton*>("periodPreset_mesPassado"),
                          Qt::LeftButton);
        QTest::mouseClick(sheet->findChild<QPushButton*>("periodConfirm"), Qt::LeftButton);
        QTRY_COMPARE(w.backend().requestCount(AppConstants::printJobsReportUri), 2);
        QCOMPARE(w.backend().requestsTo(AppConstants::printJobsReportUri).last().query,
                 QStringLiteral("date_from=2026-02-01&date_to=2026-02-28"));
        // The count rises when the request arrives, which can be before its answer is handled, so
        // loading is awaited again.
        QTRY_VERIFY(!report->isLoading());
        QCOMPARE(report->findChild<QLabel*>("printJobReportPeriodText")->text(),
                 QStringLiteral("01/02/2026 – 28/02/2026"));
        QTRY_VERIFY(report->findChild<QLabel*>("printJobReportEmpty")->isVisible());

        // F5 loads the same period again.
        nav.host().activateWindow();
        // Activation is asynchronous, and a key press may not reach its handler while the window
        // is inactive.
        QVERIFY(QTest::qWaitForWindowActive(&nav.host()));
        QTest::keyClick(&nav.host(), Qt::Key_F5);
        QTRY_COMPARE(w.backend().requestCount(AppConstants::printJobsReportUri), 3);
        // The reload must keep the chosen February and not fall back to the default March.
        QCOMPARE(w.backend().requestsTo(AppConstants::printJobsReportUri).last().query,
                 QStringLiteral("date_from=2026-02-01&date_to=2026-02-28"));
        QVERIFY(w.settle());
    }

    // A failed answer shows the empty period; an unreadable one too.
    void aFailedListShowsAnEmptyPeriod_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("refused") << 500 << QByteArray(R"({"errors":[{"message":"Erro"}]})");
        // The body is valid JSON with a 200 status; what can't be read is the numeric status, a
        // string in periodJobs.
        QTest::newRow("a row that cannot be read")
            << 200 << QByteArray(R"({"jobs":[{"id":1,"status":7}]})");
    }
    void aFailedListShowsAnEmptyPeriod() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        // The clock is left alone here, as no date is compared.
        WiringFixture w(ApiFixture::heldAnswerOptions());
        QVERIFY(w.ready());
        w.signIn(QStringLiteral("owner-token"));
        w.backend().respond("GET", AppConstants::printJobsReportUri,
                            ScriptedResponse::json(status, Json::parse(body)));
        registerAuth();
        registerPrintJob();
        registerReports();
        HostedNavigator nav(QSize(560, 800));
        QVERIFY(nav.exposed());
        registerReportsRoutes();
        Navigation::toNamed(RouteHelper::printJobReport);
        PrintJobReportScreen* report = nav.waitForTop<PrintJobReportScreen>();
        QVERIFY(report);
        QTRY_VERIFY(!report->isLoading());
        QVERIFY(report->jobs().isEmpty());
        QTRY_VERIFY(report->findChild<QLabel*>("printJobReportEmpty")->isVisible());
        // Both rows expect the ordinary empty text, not the server's "Erro".
        QCOMPARE(report->findChild<QLabel*>("printJobReportEmpty")->text(),
                 QStringLiteral("Nenhuma impressão nesse período."));
        QVERIFY(w.settle());
    }
};

}  // namespace ReportsRoutesTest

// The moc include must follow the class, since Q_OBJECT is used in a source file and the generated
// code needs the full definition.
QTEST_MAIN(ReportsRoutesTest::TestReportsRoutes)
#include "tst_reports_routes.moc"
