/*
 * Runs the order report screen against a scripted backend: its filter panel, the selection and
 * export of orders, the restricted view, paging and the period sheet. A Report signs in as owner
 * or as restricted employee and scripts the list and export answers; its open() registers the
 * routes, pushes the screen and waits for the ten cards of page 1. The tests then act on named
 * widgets and compare texts with the figures of ordersPage and with the queries the backend
 * recorded. Tests whose result depends on the date set the clock before the screen opens, and
 * cleanup() puts it back.
 */
#include <QtTest>

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include "common/widgets/date_basis_toggle.h"
#include "features/auth/auth_registration.h"
#include "features/reports/controllers/order_report_controller.h"
#include "features/reports/domain/repositories/order_report_repository.h"
#include "features/reports/reports_registration.h"
#include "features/reports/screens/commission/widgets/date_range_picker_sheet.h"
#include "features/reports/widgets/report_filter_panel.h"
#include "features/reports/screens/order/order_report_screen.h"
#include "features/reports/screens/reports_routes.h"
#include "features/reports/widgets/order_report_item_card_widget.h"
#include "features/reports/widgets/order_report_totals_bar.h"
#include "helper/get_di.h"
#include "helper/navigation/navigation.h"
#include "helper/route_helper.h"
#include "support/event_loop.h"
#include "support/hosted_navigator.h"
#include "support/program_assets.h"
#include "support/screenshot.h"
#include "support/temporary_folder.h"
#include "support/test_theme.h"
#include "support/wiring_fixture.h"
#include "theme/app_fonts.h"
#include "util/app_constants.h"
#include "util/clock.h"
#include "util/json.h"

namespace OrderReportScreenTest {

namespace {

// Page `number` of 25 orders: tables and deliveries of every origin and status.
Json ordersPage(int number) {
    static const char* const statuses[] = {"delivered", "pending", "canceled", "refunded",
                                           "processing"};
    Json orders = Json::array();
    // Orders are numbered across pages from 1, so page 2 holds 11 to 20 and page 3 only 21 to 25,
    // where the second condition ends the loop.
    const int first = (number - 1) * 10 + 1;
    for (int id = first; id < first + 10 && id <= 25; ++id) {
        // The id picks all values, so a card's content can be worked out: order 4 is 1004, costs
        // 25.5 * 4 = 102, is "processing", paid, and dated 2026-03-14 12:14. The days run from 10
        // to 18 and the minutes from 11 to 35, so the pasted strings stay valid dates and none is
        // later than 18 March.
        Json row{{"order_id", 1000 + id},
                 {"order_amount", 25.5 * id},
                 {"order_status", statuses[id % 5]},
                 {"payment_status", id % 3 ? "paid" : "unpaid"},
                 {"created_at", "2026-03-1" + std::to_string(id % 9) + " 12:" +
                                    std::to_string(10 + id)}};
        // Odd ids are tables and even ids deliveries: among 1 to 25 that gives 13 and 12, the
        // counts sent below.
        if (id % 2) {
            row["order_type"] = "pos";
            row["table_number"] = id;
        } else {
            row["order_type"] = "delivery";
            // Guests are every fourth order and the vendor app's every sixth, so order 12 is both.
            row["is_guest"] = id % 4 == 0;
            if (id % 6 == 0) row["created_via"] = "vendor_app";
            row["payment_bucket_label"] = "PIX";
        }
        orders.push_back(row);
    }
    // The totals are the same on each page. The amounts are fixed figures, not sums of the rows.
    return Json{{"total_size", 25},
                {"mesa_count", 13},
                {"mesa_received_amount", 4321.5},
                {"mesa_waiting_amount", 120.75},
                {"delivery_count", 12},
                {"delivery_received_amount", 3050},
                {"delivery_waiting_amount", 89.9},
                {"orders", orders}};
}

// The report through its route, against the double.
struct Report {
    explicit Report(bool restricted = false) : w(ApiFixture::heldAnswerOptions()) {
        if (restricted) {
            w.signIn(QStringLiteral("employee-token"), QStringLiteral("vendor_employee"));
            // The employee is given the order module alone; aRestrictedViewerOnlyLooks relies on
            // this to find neither selection nor export.
            w.store().setString(AppConstants::employeeModulesKey, R"(["order"])");
        } else {
            w.signIn(QStringLiteral("owner-token"));
        }
        w.backend().on("GET", AppConstants::orderReportUri, [](const RecordedRequest& r) {
            // Cuts the page number out of the query: what follows "offset=", up to the next "&".
            const QString offset = r.query.section(QStringLiteral("offset="), 1).section('&', 0, 0);
            return ScriptedResponse::json(200, ordersPage(offset.toInt()));
        });
        // The export answer holds order 1001 whatever was asked for, so the tests judge an export
        // by its query and not by the content of the file.
        w.backend().respond("GET", AppConstants::orderReportExportUri,
                            ScriptedResponse::json(200, Json::parse(R"({"orders":[{"order_id":1001}]})")));
        registerAuth();
        registerReports();
    }

    OrderReportScreen* open(HostedNavigator& nav) {
        // The routes have to be known before the screen is pushed by name. They are registered
        // here and not in the constructor, and each test opens the report once.
        registerReportsRoutes();
        Navigation::toNamed(RouteHelper::orderReport);
        EventLoop::waitUntil([&nav] { return nav.top<OrderReportScreen>() != nullptr; }, 60'000);
        OrderReportScreen* screen = nav.top<OrderReportScreen>();
        // Neither wait reports a timeout: callers verify the pointer, and missing cards show up in
        // their later checks.
        if (screen) EventLoop::waitUntil([screen] { return screen->cards().size() == 10; }, 60'000);
        return screen;
    }

    OrderReportController& controller() { return Get::find<OrderReportController>(); }
    // Needs at least one list request, since last() must not be called on an empty list. After
    // open() has brought the cards there is one.
    QString lastListQuery() { return w.backend().requestsTo(AppConstants::orderReportUri).last().query; }

    WiringFixture w;
};

// The root must not be null. A null result means that no descendant of that type has the name,
// which aRestrictedViewerOnlyLooks uses to prove that the buttons do not exist.
template <class T>
T* child(QWidget* root, const char* name) {
    return root->findChild<T*>(QLatin1String(name));
}

}  // namespace

class TestOrderReportScreen final : public QObject {
    Q_OBJECT

    // The exports write their files to the temporary folder before they are saved.
    TemporaryFolder _temporary;

private Q_SLOTS:
    // The PDF reads its fonts from the assets beside the test program, as the program does.
    void initTestCase() {
        ProgramAssets::installTexts();
        AppFonts::load();
    }
    // Called after each data row, also when a failed check has ended the test early, so neither
    // theme nor clock reaches the next one.
    void cleanup() {
        TestTheme::apply(false);
        Clock::reset();
    }

    void theReportWithItsPanelOpen_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<int>("width");
        QTest::newRow("light, narrow") << false << 440;
        QTest::newRow("light, wide") << false << 1100;
        QTest::newRow("dark, narrow") << true << 440;
        QTest::newRow("dark, wide") << true << 1100;
    }
    void theReportWithItsPanelOpen() {
        QFETCH(bool, dark);
        QFETCH(int, width);
        TestTheme::apply(dark);
        // Set before the report is built, because its default period ends on the current day, seen
        // below as 18/03/26.
        Clock::set(QDateTime(QDate(2026, 3, 18), QTime(10, 0)));
        Report r;
        QVERIFY(r.w.ready());
        HostedNavigator nav(QSize(width, 900));
        QVERIFY(nav.exposed());
        OrderReportScreen* screen = r.open(nav);
        QVERIFY(screen);
        ReportFilterPanel* panel = screen->filterPanel();
        // Closed at first: the search and the header only.
        QVERIFY(!panel->isOpen());
        // The filters exist from the start and are only hidden, so visibility is checked and not
        // presence.
        QVERIFY(!child<QWidget>(panel, "orderReportFilters")->isVisible());
        QVERIFY(!child<QLabel>(panel, "orderReportFilterBadge")->isVisible());
        // The title is searched inside the table totals, so that a label of the same name
        // elsewhere cannot answer. Its 13 is the backend's count; page 1 holds only five table
        // orders.
        QCOMPARE(child<QLabel>(child<QWidget>(screen, "orderReportMesaTotals"), "orderTotalsTitle")
                     ->text(),
                 QStringLiteral("Mesa (13)"));
        QTest::mouseClick(child<QWidget>(panel, "orderReportFilterHeader"), Qt::LeftButton);
        QTRY_VERIFY(child<QWidget>(panel, "orderReportFilters")->isVisible());
        QCOMPARE(child<QLabel>(panel, "orderReportPeriodText")->text(),
                 QStringLiteral("01/01/20 – 18/03/26"));
        // Present while both types are chosen; this is the starting point for its disappearance
        // further down.
        QVERIFY(child<QAbstractButton>(panel, "orderReportFilter_Origem"));
        QTRY_VERIFY(EventLoop::animationsStopped(nav.host()));
        const QString name = QStringLiteral("order_report_%1_%2").arg(dark ? "dark" : "light").arg(width);
        QVERIFY(Screenshot::save(nav.host(), name));

        // One type chosen: the type button narrows, the origins leave, the badge counts one.
        QTest::mouseClick(child<QAbstractButton>(panel, "orderReportFilter_Tipo"), Qt::LeftButton);
        QTRY_VERIFY(panel->openDropdown() && panel->openDropdown()->isVisible());
        // Both types are chosen at first, so this click takes delivery away and leaves the tables.
        QTest::mouseClick(panel->openDropdown()->chip(QStringLiteral("delivery")), Qt::LeftButton);
        QTRY_VERIFY(!child<QAbstractButton>(panel, "orderReportFilter_Origem"));
        QTRY_COMPARE(child<QLabel>(panel, "orderReportFilterBadge")->text(), QStringLiteral("1"));
        // With "login[]" directly after "mesa", no second type can stand between them: delivery is
        // no longer sent.
        QTRY_VERIFY(r.lastListQuery().contains("&types[]=mesa&login[]="));
        // The dropdown stays open after a choice, and the next click needs it.
        QVERIFY(panel->openDropdown());
        QVERIFY(panel->openDropdown()->chip(QStringLiteral("mesa"))->isSelected());
        QVERIFY(!panel->openDropdown()->chip(QStringLiteral("delivery"))->isSelected());
        // The last type left stays chosen and sends nothing.
        const int before = r.w.backend().requestCount(AppConstants::orderReportUri);
        QTest::mouseClick(panel->openDropdown()->chip(QStringLiteral("mesa")), Qt::LeftButton);
        // Waits until traffic is over; comparing at once could miss a request still on its way.
        QVERIFY(r.w.settle());
        QCOMPARE(r.w.backend().requestCount(AppConstants::orderReportUri), before);
        QTRY_VERIFY(EventLoop::animationsStopped(*panel->openDropdown()));
        // The dropdown is captured on its own, under the name of the main picture with a suffix:
        // order_report_dark_440_dropdown.
        QVERIFY(Screenshot::save(*panel->openDropdown(), name + QStringLiteral("_dropdown")));
        panel->openDropdown()->close();
        // Chooses delivery again through the controller, so the test ends with both types chosen,
        // and settling lets what this triggers finish.
        r.controller().toggleType(QStringLiteral("delivery"));
        QVERIFY(r.w.settle());
    }

    void picksAndExportsTheSelection_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void picksAndExportsTheSelection() {
        QFETCH(bool, dark);
        TestTheme::apply(dark);
        // The minute matters here: 14:05 on this day becomes 20260318_1405 in the suggested file
        // name.
        Clock::set(QDateTime(QDate(2026, 3, 18), QTime(14, 5)));
        Report r;
        QVERIFY(r.w.ready());
        HostedNavigator nav(QSize(720, 900));
        QVERIFY(nav.exposed());
        OrderReportScreen* screen = r.open(nav);
        QVERIFY(screen);
        // Both buttons stay the same objects throughout the test; their tooltips change with the
        // mode and with the number of picked orders.
        auto* select = child<QToolButton>(screen, "orderReportSelectButton");
        auto* exportButton = child<QToolButton>(screen, "orderReportExportButton");
        QCOMPARE(select->toolTip(), QStringLiteral("Selecionar pedidos"));
        QCOMPARE(exportButton->toolTip(), QStringLiteral("Exportar (filtro atual)"));
        // Outside selection mode a tap picks nothing.
        QTest::mouseClick(screen->cards().at(0), Qt::LeftButton);
        QVERIFY(r.controller().selectedOrderIds().isEmpty());
        QTest::mouseClick(select, Qt::LeftButton);
        QTRY_COMPARE(select->toolTip(), QStringLiteral("Cancelar seleção"));
        QTRY_COMPARE(child<QLabel>(screen, "orderReportSelectionText")->text(),
                     QStringLiteral("Toque nos pedidos pra selecionar"));
        // Indexes 0, 3 and 5 are orders 1001, 1004 and 1006, which the export query must name.
        for (int i : {0, 3, 5}) QTest::mouseClick(screen->cards().at(i), Qt::LeftButton);
        QTRY_COMPARE(child<QLabel>(screen, "orderReportSelectionText")->text(),
                     QStringLiteral("3 selecionado(s)"));
        QCOMPARE(exportButton->toolTip(), QStringLiteral("Exportar 3 selecionado(s)"));
        QVERIFY(screen->cards().at(3)->isSelected());
        QTRY_VERIFY(EventLoop::animationsStopped(nav.host()));
        QVERIFY(Screenshot::save(nav.host(), QStringLiteral("order_report_selection_") +
                                                 (dark ? "dark" : "light")));

        // The export holds exactly those orders, as a PDF offered under its timed name.
        QTest::mouseClick(exportButton, Qt::LeftButton);
        // The menu appears only after the event loop has run, and there may be no top view for a
        // moment, so that is tested before searching in it.
        EventLoop::waitUntil([&nav] { return nav.topView() &&
                                             nav.topView()->findChild<QWidget*>("exportPdfEntry"); },
                             60'000);
        // The wait above drops its result, so the entry is verified before it is clicked.
        QVERIFY(nav.topView()->findChild<QWidget*>("exportPdfEntry"));
        QTest::mouseClick(nav.topView()->findChild<QWidget*>("exportPdfEntry"), Qt::LeftButton);
        // The long limit covers the whole chain from the export request through the making of the
        // PDF to the save dialog.
        QTRY_COMPARE_WITH_TIMEOUT(r.w.saveFileDialog().asked.size(), 1, 60'000);
        QCOMPARE(r.w.saveFileDialog().asked.first().suggestedName,
                 QStringLiteral("pedidos_20260318_1405.pdf"));
        // Exactly the three picked orders, and no filter beside them.
        QCOMPARE(r.w.backend().requestsTo(AppConstants::orderReportExportUri).last().query,
                 QStringLiteral("order_ids[]=1001&order_ids[]=1004&order_ids[]=1006"));

        // Takes the ten loaded orders, not all 25 of the period; the three picked before are among
        // them and count once.
        QTest::mouseClick(child<QPushButton>(screen, "orderReportSelectLoaded"), Qt::LeftButton);
        QTRY_COMPARE(child<QLabel>(screen, "orderReportSelectionText")->text(),
                     QStringLiteral("10 selecionado(s)"));
        QTest::mouseClick(child<QPushButton>(screen, "orderReportClearSelection"), Qt::LeftButton);
        // With nothing selected the export applies to the current filter again.
        QTRY_COMPARE(exportButton->toolTip(), QStringLiteral("Exportar (filtro atual)"));
        QVERIFY(!child<QPushButton>(screen, "orderReportClearSelection")->isVisible());
        // A second tap on the same button leaves the selection mode, and its bar goes with it.
        QTest::mouseClick(select, Qt::LeftButton);
        QTRY_VERIFY(!child<QWidget>(screen, "orderReportSelectionBar")->isVisible());
        QVERIFY(r.w.settle());
    }

    void aRestrictedViewerOnlyLooks_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    // A restricted viewer sees the report without selection or export.
    void aRestrictedViewerOnlyLooks() {
        QFETCH(bool, dark);
        TestTheme::apply(dark);
        Report r(true);
        QVERIFY(r.w.ready());
        HostedNavigator nav(QSize(560, 900));
        QVERIFY(nav.exposed());
        OrderReportScreen* screen = r.open(nav);
        QVERIFY(screen);
        // The buttons must not exist at all for this viewer; a hidden button would fail the check.
        QVERIFY(!child<QToolButton>(screen, "orderReportSelectButton"));
        QVERIFY(!child<QToolButton>(screen, "orderReportExportButton"));
        QTRY_VERIFY(EventLoop::animationsStopped(nav.host()));
        QVERIFY(Screenshot::save(nav.host(), QStringLiteral("order_report_restricted_") +
                                                 (dark ? "dark" : "light")));
        QVERIFY(r.w.settle());
    }

    // Scrolled near its end the list asks for its next page and shows the spinner row meanwhile.
    void scrollingToTheEndLoadsTheNextPage() {
        // No clock is set here: the query below is compared only up to the offset, before any
        // date.
        Report r;
        QVERIFY(r.w.ready());
        HostedNavigator nav(QSize(560, 700));
        QVERIFY(nav.exposed());
        OrderReportScreen* screen = r.open(nav);
        QVERIFY(screen);
        QVERIFY(r.w.settle());
        // The starting point: the screen has asked for page 1 only and has not gone on to page 2
        // without a scroll.
        QCOMPARE(r.w.backend().requestCount(AppConstants::orderReportUri), 1);
        ScriptedResponse held = ScriptedResponse::json(200, ordersPage(2));
        // Holding the answer back keeps the list between request and reply, the only time when the
        // spinner row can be seen for certain.
        held.hold = true;
        r.w.backend().respond("GET", AppConstants::orderReportUri, held);
        QScrollBar* bar = screen->list()->verticalScrollBar();
        // Before the cards are laid out the maximum is 0, and setting the bar to it would scroll
        // nowhere.
        QTRY_VERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum());
        // Once the backend holds the request, its query can be read and the spinner must come;
        // nothing has been answered yet.
        QVERIFY(r.w.backend().waitForHeld(1, 60'000));
        QVERIFY(r.lastListQuery().startsWith("limit=10&offset=2&"));
        QTRY_VERIFY(child<QWidget>(screen, "orderReportLoadingMore")->isVisible());
        // Only now can page 2 arrive and bring the list to 10 + 10 = 20 cards.
        r.w.backend().releaseHeld();
        QTRY_COMPARE(screen->cards().size(), 20);
        QVERIFY(!child<QWidget>(screen, "orderReportLoadingMore")->isVisible());
        QVERIFY(r.w.settle());
    }

    // The period chip opens the sheet with the report's basis; what is confirmed there is asked.
    void thePeriodChipHandsTheBasisAndThePeriod() {
        Clock::set(QDateTime(QDate(2026, 3, 18), QTime(10, 0)));
        Report r;
        QVERIFY(r.w.ready());
        HostedNavigator nav(QSize(720, 900));
        QVERIFY(nav.exposed());
        OrderReportScreen* screen = r.open(nav);
        QVERIFY(screen);
        // The period chip lies in the panel, which is closed at first, so it has to be opened
        // before the chip can take a click.
        screen->filterPanel()->toggleOpen();
        QTest::mouseClick(child<QPushButton>(screen, "orderReportPeriodChip"), Qt::LeftButton);
        EventLoop::waitUntil([&nav] { return nav.top<DateRangePickerSheet>() != nullptr; }, 60'000);
        DateRangePickerSheet* sheet = nav.top<DateRangePickerSheet>();
        QVERIFY(sheet);
        QCOMPARE(sheet->basis(), std::optional<DateBasis>(DateBasis::lancamento));
        // Basis and period are both changed before confirming, so that one query has to carry the
        // two together.
        QTest::mouseClick(child<QPushButton>(sheet, "dateBasisFinalizacao"), Qt::LeftButton);
        QTest::mouseClick(child<QAbstractButton>(sheet, "periodPreset_mesPassado"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(sheet, "periodConfirm"), Qt::LeftButton);
        // Last month seen from 18 March 2026 is 1 to 28 February. The list also starts again at
        // page 1.
        QTRY_VERIFY(r.lastListQuery().startsWith(
            "limit=10&offset=1&from=2026-02-01&to=2026-02-28&date_basis=finalizacao&"));
        QTRY_COMPARE(child<QLabel>(screen, "orderReportPeriodText")->text(),
                     QStringLiteral("01/02/26 – 28/02/26"));
        QVERIFY(r.w.settle());
    }
};

}  // namespace OrderReportScreenTest

// The .moc file is included below because the class with Q_OBJECT is defined in this source file
// and not in a header.
QTEST_MAIN(OrderReportScreenTest::TestOrderReportScreen)
#include "tst_order_report_screen.moc"
