/*
 * Drives the access authorisation report as a user would, from its route to the exported PDF,
 * against a scripted back end. Log signs a user in, scripts the answer and registers the features,
 * then opens the screen in a hosted navigator; the tests click its widgets and compare rows, texts
 * and recorded requests. The answer must be scripted before the screen opens, since opening it
 * starts the first load. The clock is fixed for each test, because the default period, the presets
 * and the export's file name follow from it.
 */
#include <QtTest>

#include <QAbstractButton>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include "common/controllers/theme_controller.h"
#include "common/widgets/application_theme.h"
#include "common/widgets/custom_dropdown_widget.h"
#include "common/widgets/entity_grid_view.h"
#include "features/access_control/access_control_registration.h"
#include "features/auth/auth_registration.h"
#include "features/reports/reports_registration.h"
#include "features/reports/screens/access_log/access_authorization_report_screen.h"
#include "features/reports/screens/commission/widgets/date_range_picker_sheet.h"
#include "features/reports/screens/reports_routes.h"
#include "helper/navigation/navigation.h"
#include "helper/route_helper.h"
#include "support/event_loop.h"
#include "support/hosted_navigator.h"
#include "support/pdf_text.h"
#include "support/program_assets.h"
#include "support/screenshot.h"
#include "support/task_runner.h"
#include "support/temporary_folder.h"
#include "support/wiring_fixture.h"
#include "theme/app_fonts.h"
#include "theme/dark_theme.h"
#include "theme/light_theme.h"
#include "util/app_constants.h"
#include "util/clock.h"
#include "util/json.h"

namespace AccessAuthorizationReportScreenTest {

namespace {

// Builds both themes from the default accent, so the screenshots differ only in light and dark.
void applyTheme(bool dark) {
    const QColor accent = ThemeController::defaultTheme().primary;
    applyApplicationTheme(dark ? buildDarkTheme(accent) : buildLightTheme(accent));
}

// The month's log, newest first: Ana Lima asked twice and authorised once, an entry asked for by
// no one, and an action the labels do not know.
Json monthLog() {
    // The expected ids in the tests come from this table: Ana Lima is in 6, 4 and 2, Maria Souza
    // authorised 6, 3 and 1, and Bruno Alves is in 4 alone. Entry 3 has no requester_name key at
    // all, and abrir_gaveta is the action without a label.
    return Json::parse(R"({"authorizations":[
        {"id":6,"action_key":"cancel_items","authorizer_type":"owner","authorizer_id":1,
         "authorizer_name":"Maria Souza","requester_name":"Ana Lima",
         "created_at":"2026-03-14T21:40:00"},
        {"id":5,"action_key":"reopen_table","authorizer_type":"employee","authorizer_id":4,
         "authorizer_name":"João Pereira","requester_name":"Carlos Dias",
         "created_at":"2026-03-12T13:05:00"},
        {"id":4,"action_key":"transfer_order","authorizer_type":"employee","authorizer_id":9,
         "authorizer_name":"Ana Lima","requester_name":"Bruno Alves",
         "created_at":"2026-03-10T19:30:00"},
        {"id":3,"action_key":"reprint_comanda","authorizer_type":"owner","authorizer_id":1,
         "authorizer_name":"Maria Souza","created_at":"2026-03-08T11:00:00"},
        {"id":2,"action_key":"cancel_items","authorizer_type":"employee","authorizer_id":4,
         "authorizer_name":"João Pereira","requester_name":"Ana Lima",
         "created_at":"2026-03-04T20:15:00"},
        {"id":1,"action_key":"abrir_gaveta","authorizer_type":"owner","authorizer_id":1,
         "authorizer_name":"Maria Souza","requester_name":"Carlos Dias",
         "created_at":"2026-03-01T08:10:00"}]})");
}

// The log through its route; the employee Ana Lima without the report module when restricted.
struct Log {
    // Signs in and scripts the month's log before the features are registered. A test that needs
    // another first answer calls answer() again before open().
    explicit Log(bool restricted = false) : w(ApiFixture::heldAnswerOptions()) {
        if (restricted) {
            // The first and last names are stored apart, and together they must spell "Ana Lima"
            // as the log does, since the screen finds the viewer's own entries by them.
            w.signIn(QStringLiteral("employee-token"), QStringLiteral("vendor_employee"));
            w.store().setString(AppConstants::employeeModulesKey, R"(["order","pos"])");
            w.store().setString(AppConstants::employeeFirstNameKey, QStringLiteral("Ana"));
            w.store().setString(AppConstants::employeeLastNameKey, QStringLiteral("Lima"));
        } else {
            w.signIn(QStringLiteral("owner-token"));
        }
        answer(monthLog());
        registerAuth();
        registerAccessControl();
        registerReports();
    }

    // Sets what later requests for the log receive, replacing the answer set before. With hold,
    // the answer waits until the back end is told to release it.
    void answer(const Json& body, bool hold = false) {
        ScriptedResponse response = ScriptedResponse::json(200, body);
        response.hold = hold;
        w.backend().respond("GET", AppConstants::accessAuthorizationsUri, response);
    }

    // Goes to the report by its route and waits until it is the top screen, returning null if it
    // never gets there, so callers check the result. Pass false for waitForRows when the answer is
    // held, because loading could not end and the wait would run its full minute.
    AccessAuthorizationReportScreen* open(HostedNavigator& nav, bool waitForRows = true) {
        registerReportsRoutes();
        Navigation::toNamed(RouteHelper::accessAuthorizationReport);
        EventLoop::waitUntil(
            [&nav] { return nav.top<AccessAuthorizationReportScreen>() != nullptr; }, 60'000);
        AccessAuthorizationReportScreen* screen = nav.top<AccessAuthorizationReportScreen>();
        if (screen && waitForRows)
            EventLoop::waitUntil([screen] { return !screen->isLoading(); }, 60'000);
        return screen;
    }

    // Needs at least one request for the log to have been made, as last() has nothing to return
    // from an empty list.
    QString lastQuery() {
        return w.backend().requestsTo(AppConstants::accessAuthorizationsUri).last().query;
    }

    WiringFixture w;
};

// Searches the whole tree below root, hidden widgets included, and gives null when no widget has
// both that name and that type.
template <class T>
T* child(QWidget* root, const char* name) {
    return root->findChild<T*>(QLatin1String(name));
}

QString textOf(QWidget* root, const char* name) {
    auto* label = child<QLabel>(root, name);
    return label ? label->text() : QStringLiteral("<none>");
}

// Keeps the order of the rows, so comparing the ids also checks that the newest entry comes first.
QList<qint64> idsOf(const QList<AccessAuthorizationModel>& rows) {
    QList<qint64> ids;
    for (const AccessAuthorizationModel& row : rows) ids << row.id;
    return ids;
}

}  // namespace

// Qt Test calls initTestCase once, and init and cleanup around every test and every data row, so
// the light and dark runs each start from the same clock and theme.
class TestAccessAuthorizationReportScreen final : public QObject {
    Q_OBJECT

    // The export writes its file to the temporary folder before it is saved.
    TemporaryFolder _temporary;

private Q_SLOTS:
    // The PDF reads its fonts from the assets beside the test program, as the program does.
    void initTestCase() {
        ProgramAssets::installTexts();
        AppFonts::load();
    }
    // With today at 15 March 2026, 10:00, the current month runs from 1 to 15 March, last month is
    // 1 to 28 February, and an export is stamped 20260315_1000.
    void init() { Clock::set(QDateTime(QDate(2026, 3, 15), QTime(10, 0))); }
    // Runs after a failed check too, so a dark theme or a fixed clock does not leak into the next
    // test.
    void cleanup() {
        applyTheme(false);
        Clock::reset();
    }

    void theMonthNarrowedByPersonAndAction_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    // The current month up to today; the filters narrow the entries on this PC, the badge
    // counts them, and nothing more is asked of the back end.
    void theMonthNarrowedByPersonAndAction() {
        QFETCH(bool, dark);
        applyTheme(dark);
        Log l;
        QVERIFY(l.w.ready());
        HostedNavigator nav(QSize(560, 900));
        QVERIFY(nav.exposed());
        AccessAuthorizationReportScreen* screen = l.open(nav);
        QVERIFY(screen);
        QCOMPARE(l.lastQuery(), QStringLiteral("date_from=2026-03-01&date_to=2026-03-15"));
        QCOMPARE(screen->list()->rowCount(), 6);
        QVERIFY(child<QToolButton>(screen, "accessLogExportButton")->isEnabled());
        // Authorisers and requesters are merged, each name once and in alphabetical order. Entry 3
        // adds only its authoriser.
        QCOMPARE(screen->userOptions(), (QStringList{"Ana Lima", "Bruno Alves", "Carlos Dias",
                                                     "João Pereira", "Maria Souza"}));
        QVERIFY(!child<QLabel>(screen, "accessLogFilterBadge")->isVisible());
        // The filters start folded, so the header is clicked before the period and the lists can
        // be seen.
        QTest::mouseClick(child<QWidget>(screen, "accessLogFilterHeader"), Qt::LeftButton);
        QTRY_VERIFY(child<QWidget>(screen, "accessLogFilters")->isVisible());
        QCOMPARE(textOf(screen, "accessLogPeriodText"),
                 QStringLiteral("01/03/2026 – 15/03/2026"));
        // A picture taken while the panel still unfolds would differ from run to run.
        QTRY_VERIFY(EventLoop::animationsStopped(nav.host()));
        const QString name =
            QStringLiteral("access_log_report_") + (dark ? "dark" : "light");
        QVERIFY(Screenshot::save(nav.host(), name));

        // Ana Lima as authoriser or requester: three entries; then cancellations only: two.
        auto* people = child<CustomDropdownWidget>(screen, "accessLogUserFilter");
        auto* actions = child<CustomDropdownWidget>(screen, "accessLogActionFilter");
        // As the user does: the list opened, then an entry of it tapped, which closes it.
        const auto choose = [](CustomDropdownWidget* list, int index) {
            list->toggleDropdown();
            list->pick(index);
        };
        // Entry 0 of the list stands for every person, so the names are shifted by one: Ana Lima,
        // at 0 in userOptions, is picked as 1. A name that is not found gives -1 + 1 = 0, which
        // would clear the filter.
        choose(people, int(screen->userOptions().indexOf("Ana Lima")) + 1);
        // She asked for 6 and 2 and authorised 4.
        QTRY_COMPARE(idsOf(screen->filteredRows()), (QList<qint64>{6, 4, 2}));
        QCOMPARE(screen->list()->rowCount(), 3);
        QCOMPARE(textOf(screen, "accessLogFilterBadge"), QStringLiteral("1"));
        // The two filters are combined: of 6, 4 and 2, only 6 and 2 are cancellations. The badge
        // counts the filters in use, not the entries left.
        choose(actions, int(screen->actionOptions().indexOf("cancel_items")) + 1);
        QTRY_COMPARE(idsOf(screen->filteredRows()), (QList<qint64>{6, 2}));
        QCOMPARE(textOf(screen, "accessLogFilterBadge"), QStringLiteral("2"));
        QTRY_VERIFY(!people->isOpen() && !actions->isOpen());
        // The long action is cut: both lists keep half the row.
        QTRY_VERIFY(qAbs(people->width() - actions->width()) <= 2);
        QTRY_VERIFY(EventLoop::animationsStopped(nav.host()));
        QVERIFY(Screenshot::save(nav.host(), name + QStringLiteral("_filtered")));
        // Still the one request from opening the screen, after two changes of filter.
        QCOMPARE(l.w.backend().requestCount(AppConstants::accessAuthorizationsUri), 1);

        // Every person again, with a reprint: the one entry; then a person who never reprinted.
        choose(people, 0);
        // With the person cleared only the action counts, so the badge goes back from 2 to 1.
        choose(actions, int(screen->actionOptions().indexOf("reprint_comanda")) + 1);
        QTRY_COMPARE(idsOf(screen->filteredRows()), QList<qint64>{3});
        QCOMPARE(textOf(screen, "accessLogFilterBadge"), QStringLiteral("1"));
        // Bruno Alves appears only in entry 4, a transfer, so nothing is left beside the reprint
        // filter.
        choose(people, int(screen->userOptions().indexOf("Bruno Alves")) + 1);
        QTRY_VERIFY(child<QLabel>(screen, "accessLogEmpty")->isVisible());
        QCOMPARE(textOf(screen, "accessLogEmpty"),
                 QStringLiteral("Nenhuma autorização com esse filtro."));
        QVERIFY(l.w.settle());
    }

    // The PDF holds the entries that pass the filters, with the filters under the period.
    void theExportHoldsWhatTheFiltersLetThrough() {
        Log l;
        QVERIFY(l.w.ready());
        // The folder is deleted with its contents when the test ends, so the saved PDF is read
        // before that.
        QTemporaryDir folder;
        // The path is set before the export starts, because the dialog answers with it as soon as
        // it is asked. The name the screen suggests is recorded apart and checked below.
        l.w.saveFileDialog().nextPath = folder.filePath(QStringLiteral("autorizacoes.pdf"));
        HostedNavigator nav(QSize(720, 900));
        QVERIFY(nav.exposed());
        AccessAuthorizationReportScreen* screen = l.open(nav);
        QVERIFY(screen);
        // Sets the filter directly on the screen, as the lists themselves are tested above.
        screen->choosePerson(QStringLiteral("Maria Souza"));
        auto* exportButton = child<QToolButton>(screen, "accessLogExportButton");
        QCOMPARE(exportButton->toolTip(), QStringLiteral("Exportar PDF"));
        QTest::mouseClick(exportButton, Qt::LeftButton);
        // The dialog is asked only once the PDF has been written, hence the longer wait.
        QTRY_COMPARE_WITH_TIMEOUT(l.w.saveFileDialog().asked.size(), 1, 60'000);
        QCOMPARE(l.w.saveFileDialog().asked.first().suggestedName,
                 QStringLiteral("autorizacoes_20260315_1000.pdf"));
        // The file is read only after the export has ended, as it may not be complete before.
        QTRY_VERIFY(!screen->isExporting());
        QVERIFY(exportButton->isVisible());
        QFile saved(*l.w.saveFileDialog().nextPath);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray pdf = saved.readAll();
        const QString text = PdfText::read(pdf);
        QVERIFY2(text.contains("01/03/2026 a 15/03/2026"), qPrintable(text));
        QVERIFY(text.contains("Usuário: Maria Souza"));
        // No action was chosen, so the PDF has no line for one.
        QVERIFY(!text.contains("Ação: "));
        // The moments of entries 6, 3 and 1, the three Maria Souza authorised. The moment checked
        // after them belongs to entry 5, which João Pereira authorised for Carlos Dias.
        for (const char* moment : {"14/03/2026 21:40", "08/03/2026 11:00", "01/03/2026 08:10"})
            QVERIFY2(text.contains(moment), moment);
        QVERIFY(!text.contains("12/03/2026 13:05"));
        // An action without a label is printed by its key.
        QVERIFY(text.contains("abrir_gaveta"));
        QVERIFY(text.contains("Total de autorizações: 3"));
        QVERIFY(PdfText::savePicture(pdf, QStringLiteral("access_log_report_pdf")));
        QVERIFY(l.w.settle());
    }

    void aRestrictedViewerSeesHisOwnEntries_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    // An employee without the report module: the entries he authorised or asked for, their
    // people only, and no export.
    void aRestrictedViewerSeesHisOwnEntries() {
        QFETCH(bool, dark);
        applyTheme(dark);
        Log l(true);
        QVERIFY(l.w.ready());
        HostedNavigator nav(QSize(560, 900));
        QVERIFY(nav.exposed());
        AccessAuthorizationReportScreen* screen = l.open(nav);
        QVERIFY(screen);
        // The search finds hidden widgets too, so null means the button does not exist for this
        // viewer, not merely that it is out of sight.
        QVERIFY(!child<QToolButton>(screen, "accessLogExportButton"));
        // The back end still answers with all six entries; the screen itself narrows them to the
        // viewer's own before any filter is chosen.
        QCOMPARE(idsOf(screen->filteredRows()), (QList<qint64>{6, 4, 2}));
        QCOMPARE(screen->list()->rowCount(), 3);
        // Carlos Dias is missing because he appears only in entries 5 and 1, neither of which
        // involves Ana Lima.
        QCOMPARE(screen->userOptions(), (QStringList{"Ana Lima", "Bruno Alves", "João Pereira",
                                                     "Maria Souza"}));
        QTRY_VERIFY(EventLoop::animationsStopped(nav.host()));
        QVERIFY(Screenshot::save(nav.host(), QStringLiteral("access_log_report_restricted_") +
                                                 (dark ? "dark" : "light")));
        // The only transfer is entry 4, between Ana Lima and Bruno Alves, so adding Maria Souza
        // leaves nothing.
        screen->chooseAction(QStringLiteral("transfer_order"));
        screen->choosePerson(QStringLiteral("Maria Souza"));
        QTRY_VERIFY(child<QLabel>(screen, "accessLogEmpty")->isVisible());
        QCOMPARE(textOf(screen, "accessLogEmpty"),
                 QStringLiteral("Nenhuma autorização com esse filtro."));
        QVERIFY(l.w.settle());
    }

    // Another period is asked for; a filter its entries no longer have is dropped, and a period
    // without entries says so.
    void anotherPeriodIsAskedFor() {
        Log l;
        QVERIFY(l.w.ready());
        HostedNavigator nav(QSize(720, 900));
        QVERIFY(nav.exposed());
        AccessAuthorizationReportScreen* screen = l.open(nav);
        QVERIFY(screen);
        // Chosen so that there is a filter to lose when the next period comes back empty.
        screen->choosePerson(QStringLiteral("Carlos Dias"));
        // Scripted before the period is confirmed, because confirming it sends the request at
        // once.
        l.answer(Json::parse(R"({"authorizations":[]})"));
        screen->toggleFilterPanel();
        QTest::mouseClick(child<QPushButton>(screen, "accessLogPeriod"), Qt::LeftButton);
        // The sheet opens through the navigator, so it may not be there right after the click.
        EventLoop::waitUntil([&nav] { return nav.top<DateRangePickerSheet>() != nullptr; }, 60'000);
        DateRangePickerSheet* sheet = nav.top<DateRangePickerSheet>();
        QVERIFY(sheet);
        QVERIFY(!sheet->basis());
        // Last month is counted from the fixed clock: March 2026 gives 1 to 28 February, as 2026
        // is no leap year.
        QTest::mouseClick(child<QAbstractButton>(sheet, "periodPreset_mesPassado"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(sheet, "periodConfirm"), Qt::LeftButton);
        // The first load and this one; a changed period goes to the back end, unlike a changed
        // person or action.
        QTRY_COMPARE(l.w.backend().requestCount(AppConstants::accessAuthorizationsUri), 2);
        QCOMPARE(l.lastQuery(), QStringLiteral("date_from=2026-02-01&date_to=2026-02-28"));
        QTRY_VERIFY(!screen->isLoading());
        QCOMPARE(textOf(screen, "accessLogPeriodText"),
                 QStringLiteral("01/02/2026 – 28/02/2026"));
        // Carlos Dias is not in the new answer. Had his filter stayed, it would go on narrowing a
        // list that no longer offers his name.
        QVERIFY(!screen->chosenPerson());
        QTRY_VERIFY(child<QLabel>(screen, "accessLogEmpty")->isVisible());
        // A period without entries has its own text, different from the one for filters that let
        // nothing through.
        QCOMPARE(textOf(screen, "accessLogEmpty"),
                 QStringLiteral("Nenhuma autorização nesse período."));
        QVERIFY(!child<QToolButton>(screen, "accessLogExportButton")->isEnabled());
        QVERIFY(l.w.settle());
    }

    // The answer to an earlier load that arrives after a later one is dropped.
    void aLateAnswerToAnEarlierLoadIsDropped() {
        Log l;
        QVERIFY(l.w.ready());
        // Replaces the answer set by the constructor, so it must come before open() sends the
        // first request.
        l.answer(monthLog(), true);
        HostedNavigator nav(QSize(560, 800));
        QVERIFY(nav.exposed());
        AccessAuthorizationReportScreen* screen = l.open(nav, false);
        QVERIFY(screen);
        // The first request has to be waiting at the back end before the answer is replaced below;
        // otherwise it could receive the new one and nothing would arrive late.
        QVERIFY(l.w.backend().waitForHeld(1, 60'000));
        QVERIFY(screen->isLoading());
        // Id 9 is not in the month's log, so the loaded ids tell which of the two answers the
        // screen shows.
        l.answer(Json::parse(R"({"authorizations":[{"id":9,"action_key":"group_tables",
            "authorizer_type":"owner","authorizer_id":1,"authorizer_name":"Maria Souza",
            "created_at":"2026-03-15T09:00:00"}]})"));
        // A later load of another period (the same one would share the answer on its way).
        screen->toggleFilterPanel();
        QTest::mouseClick(child<QPushButton>(screen, "accessLogPeriod"), Qt::LeftButton);
        EventLoop::waitUntil([&nav] { return nav.top<DateRangePickerSheet>() != nullptr; }, 60'000);
        DateRangePickerSheet* sheet = nav.top<DateRangePickerSheet>();
        QVERIFY(sheet);
        QTest::mouseClick(child<QAbstractButton>(sheet, "periodPreset_mesPassado"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(sheet, "periodConfirm"), Qt::LeftButton);
        // Loading ends with the second answer while the first is still held back.
        QTRY_VERIFY_WITH_TIMEOUT(!screen->isLoading(), 60'000);
        QCOMPARE(idsOf(screen->loadedRows()), QList<qint64>{9});
        // The older answer arrives only now. Once everything has settled, the rows must still be
        // those of the later load: id 9 alone, not the six of the month's log.
        l.w.backend().releaseHeld();
        QVERIFY(l.w.settle());
        QCOMPARE(idsOf(screen->loadedRows()), QList<qint64>{9});
        QCOMPARE(screen->list()->rowCount(), 1);
    }
};

}  // namespace AccessAuthorizationReportScreenTest

// Widgets need a full application object, which this macro creates, unlike the guiless one.
QTEST_MAIN(AccessAuthorizationReportScreenTest::TestAccessAuthorizationReportScreen)
#include "tst_access_authorization_report_screen.moc"
