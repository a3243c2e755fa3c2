/*
 * Runs the food report screen against a scripted backend and checks what the owner sees and which
 * requests go out. A Report signs in, scripts the pages that foodsPage builds and registers the
 * routes; its open() then pushes the screen by name and waits for the cards. From there the tests
 * click and scroll real widgets found by object name, and compare their texts with the numbers in
 * foodsPage and with the recorded queries. The clock must be fixed before the screen opens,
 * because the default period in the queries is counted back from it. Answers arrive through the
 * event loop, so results that depend on one are polled or checked after settling.
 */
#include <QtTest>

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include "features/auth/auth_registration.h"
#include "features/reports/controllers/report_controller.h"
#include "features/reports/reports_registration.h"
#include "features/reports/screens/commission/widgets/date_range_picker_sheet.h"
#include "features/reports/screens/food/food_report_screen.h"
#include "features/reports/screens/reports_routes.h"
#include "features/reports/widgets/food_order_details_bottom_sheet_widget.h"
#include "features/reports/widgets/food_report_details_card_widget.h"
#include "features/reports/widgets/line_chart_widget.h"
#include "features/reports/widgets/paged_report_body.h"
#include "features/reports/widgets/report_elided_label.h"
#include "features/reports/widgets/report_figure_chip.h"
#include "features/reports/widgets/title_with_amount_widget.h"
#include "helper/get_di.h"
#include "helper/navigation/navigation.h"
#include "helper/route_helper.h"
#include "helper/text/price_converter.h"
#include "platform/widgets/line_chart_view.h"
#include "support/event_loop.h"
#include "support/hosted_navigator.h"
#include "support/program_assets.h"
#include "support/screenshot.h"
#include "support/test_theme.h"
#include "support/wiring_fixture.h"
#include "theme/app_fonts.h"
#include "util/app_constants.h"
#include "util/clock.h"
#include "util/json.h"

namespace FoodReportScreenTest {

namespace {

const QString& uri = AppConstants::foodWiseReportUri;

// 18 March 2026: the report opens on 16 February to 18 March.
QDateTime today() {
    // Thirty days back from 18 March: 18 days reach 28 February, since 2026 is no leap year, and
    // 12 more reach 16 February. The expected queries rest on this date.
    return QDateTime(QDate(2026, 3, 18), QTime(10, 0));
}

// Page `number` of a period of `total` foods: a curve of one point per food, a long name on the
// second food.
Json foodsPage(int number, int total) {
    Json labels = Json::array();
    Json earnings = Json::array();
    Json foods = Json::array();
    // Foods are numbered across pages from 1: page 2 starts at (2 - 1) * 10 + 1 = 11, and page 3
    // of 25 holds only 21 to 25. With a total of 0 the loop never runs and the three arrays stay
    // empty.
    const int first = (number - 1) * 10 + 1;
    for (int i = first; i < first + 10 && i <= total; ++i) {
        labels.push_back("Dia " + std::to_string(i));
        // The remainder makes the curve rise and fall instead of running straight: food 1 earns
        // 150 + 37.5 + 3 = 190.5, food 7 only 150 + 0 + 21 = 171.
        earnings.push_back(150.0 + 37.5 * (i % 7) + 3 * i);
        Json food{{"image", "food.png"},
                  {"name", i == 2 ? std::string("Feijoada completa com arroz, couve, farofa, "
                                                "torresmo e laranja da casa")
                                  : "Prato da casa " + std::to_string(i)},
                  {"total_order_count", 3 * i},
                  {"total_amount_sold", 49.9 * 3 * i},
                  {"total_discount_given", 1.25 * i},
                  {"average_sale_value", 47.5},
                  {"total_ratings_given", 12},
                  {"average_ratings", 4.26}};
        // Food 3 comes without a price; theDetailsSheet opens that very card to see the gap shown
        // as 0.
        if (i != 3) food["unit_price"] = 49.9;
        foods.push_back(food);
    }
    // The total is that of the whole period on each page, so a page of 10 out of 25 tells the
    // screen that more follow.
    return Json{{"total_size", total},
                {"limit", 10},
                {"offset", std::to_string(number)},
                {"label", labels},
                {"earning", earnings},
                {"earning_avg", 1234.5},
                {"avg_type", "Média por dia"},
                {"foods", foods}};
}

// Takes what follows "offset=" up to the next "&": "limit=10&offset=2&filter=custom" gives "2".
QString offsetOf(const RecordedRequest& r) {
    return r.query.section(QStringLiteral("offset="), 1).section('&', 0, 0);
}

template <class T>
T* child(const QWidget* root, const char* name) {
    // A null root gives null, as does a name that no descendant of type T carries. The search goes
    // through all levels below the root, not only its direct children.
    return root ? root->findChild<T*>(QLatin1String(name)) : nullptr;
}

// The report through its route, against the double.
struct Report {
    // Declare it before the HostedNavigator, as the tests do: locals are destroyed in reverse
    // order, so the navigator and its screens go while the fixture still stands.
    explicit Report(int total = 25) : w(ApiFixture::heldAnswerOptions()) {
        w.signIn(QStringLiteral("owner-token"));
        // One handler serves all pages by reading the offset of each request. The total is
        // captured by value because the handler is called long after the constructor's parameter
        // is gone.
        w.backend().on("GET", uri, [total](const RecordedRequest& r) {
            return ScriptedResponse::json(200, foodsPage(offsetOf(r).toInt(), total));
        });
        registerAuth();
        registerReports();
        registerReportsRoutes();
    }

    // Returns null if the screen never comes to the top, so callers verify the pointer first. The
    // wait for the cards is not reported: on a timeout the screen is returned all the same and the
    // caller's own checks fail. With 0 cards the condition holds at once, before any answer has
    // come.
    FoodReportScreen* open(HostedNavigator& nav, int cards = 10) {
        Navigation::toNamed(RouteHelper::foodReport);
        FoodReportScreen* screen = nav.waitForTop<FoodReportScreen>();
        if (screen)
            EventLoop::waitUntil([screen, cards] { return screen->cards().size() == cards; },
                                 60'000);
        return screen;
    }

    // Looked up on each call, so a test can also reach the controller before a screen is open, as
    // everyOpeningStartsOnTheLastThirtyDays does.
    ReportController& controller() { return Get::find<ReportController>(); }
    QStringList queries() {
        // Only requests to the food report are listed; those of the campaign report do not count
        // here.
        QStringList out;
        for (const RecordedRequest& r : w.backend().requestsTo(uri)) out << r.query;
        return out;
    }

    WiringFixture w;
};

void scrollToEnd(FoodReportScreen* screen) {
    QScrollBar* bar = screen->body()->scroll()->verticalScrollBar();
    // The maximum is read at the moment of the call, so this reaches the end of what is laid out
    // now. A page added later moves the end, and a further call is needed to reach it.
    bar->setValue(bar->maximum());
}

}  // namespace

class TestFoodReportScreen final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before all tests. The expected Portuguese captions come from the installed texts.
    void initTestCase() {
        ProgramAssets::installTexts();
        AppFonts::load();
    }
    void init() { Clock::set(today()); }
    // Qt Test calls this after each data row, also when a failed check has left the test early, so
    // a dark theme or a fixed clock does not reach the next one.
    void cleanup() {
        TestTheme::apply(false);
        Clock::reset();
    }

    void theReportAndItsCurveOverTwoPages_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<int>("width");
        // The widths lie on either side of the limits the test uses: 440 is under 600, where the
        // long name must be cut, and 1100 is over 1000, where all ten labels must fit.
        QTest::newRow("light, narrow") << false << 440;
        QTest::newRow("light, wide") << false << 1100;
        QTest::newRow("dark, narrow") << true << 440;
        QTest::newRow("dark, wide") << true << 1100;
    }
    void theReportAndItsCurveOverTwoPages() {
        QFETCH(bool, dark);
        QFETCH(int, width);
        TestTheme::apply(dark);
        Report r;
        QVERIFY(r.w.ready());
        HostedNavigator nav(QSize(width, 900));
        QVERIFY(nav.exposed());
        FoodReportScreen* screen = r.open(nav);
        QVERIFY(screen);
        // Comparing the whole list also proves that opening the screen asks exactly once.
        QCOMPARE(r.queries(),
                 QStringList{"limit=10&offset=1&filter=custom&from=2026-02-16&to=2026-03-18"});
        QCOMPARE(child<QLabel>(screen, "appBarTitle")->text(),
                 QStringLiteral("Relatório de Produtos"));
        QCOMPARE(child<QPushButton>(screen, "foodReportPeriod")->text(),
                 QStringLiteral("16 Feb 2026 – 18 Mar 2026"));
        auto* count = child<ReportFigureChip>(screen, "foodReportCount");
        QCOMPARE(count->label(), QStringLiteral("Lista de produtos"));
        // The chip shows the period's total of 25, not the 10 cards loaded so far.
        QCOMPARE(count->value(), QStringLiteral("25"));
        auto* average = child<ReportFigureChip>(screen, "foodReportAverage");
        // This caption is the avg_type text sent by the backend.
        QCOMPARE(average->label(), QStringLiteral("Média por dia"));
        QCOMPARE(child<QLabel>(screen, "foodReportHeading")->text(),
                 QStringLiteral("Lista de produtos"));
        // Index 1 is food 2, the one with the long name.
        const FoodReportDetailsCardWidget* longName = screen->cards().at(1);
        // text() is the shown, possibly shortened name and fullText() the whole one. The cut
        // depends on the width the layout gives the label, hence the polling below.
        auto* title = child<ReportElidedLabel>(longName, "reportCardTitle");
        // Cut on a narrow window, whole on a wide one.
        if (width < 600)
            QTRY_VERIFY(title->text().endsWith(QChar(0x2026)));
        else
            QTRY_COMPARE(title->text(), title->fullText());
        QVERIFY(title->fullText().startsWith(QStringLiteral("Feijoada completa")));
        // Food 2 has 3 * 2 = 6 orders.
        QCOMPARE(child<QLabel>(longName, "foodCardOrders")->text(),
                 QStringLiteral("Total de pedidos : 6"));
        QVERIFY(screen->chart()->chart());
        QCOMPARE(screen->chart()->chart()->pointCount(), 10);
        // Every label fits a desktop's width; a phone's takes every n-th, the first among them.
        const QStringList written = screen->chart()->chart()->shownLabels();
        QCOMPARE(written.first(), QStringLiteral("Dia 1"));
        if (width > 1000) QCOMPARE(written.size(), 10);
        // A picture taken during a transition would differ from run to run.
        QTRY_VERIFY(EventLoop::animationsStopped(nav.host()));
        const QString name =
            QStringLiteral("food_report_%1_%2").arg(dark ? "dark" : "light").arg(width);
        QVERIFY(Screenshot::saveAtRest(nav.host(), name));

        // The end of the list asks for page 2; the curve holds both pages' points.
        scrollToEnd(screen);
        QTRY_COMPARE_WITH_TIMEOUT(screen->cards().size(), 20, 60'000);
        // Two requests in all: reaching the end asked for page 2 once, not several times.
        QCOMPARE(r.queries().size(), 2);
        QVERIFY(r.queries().last().startsWith("limit=10&offset=2&"));
        QTRY_COMPARE(screen->chart()->chart()->pointCount(), 20);
        // The last label is 20 and the point count 20, so page 2 was appended to page 1 and did
        // not replace it.
        QCOMPARE(r.controller().foodLabels().last(), QStringLiteral("Dia 20"));
        QVERIFY(r.w.settle());
        // Back to the top, so that the second picture shows the start of the report with both
        // pages loaded.
        screen->body()->scroll()->verticalScrollBar()->setValue(0);
        QTRY_VERIFY(EventLoop::animationsStopped(nav.host()));
        QVERIFY(Screenshot::saveAtRest(nav.host(), name + QStringLiteral("_two_pages")));
    }

    void theDetailsSheet_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    // The rating with one decimal and its count; the money rows, a missing price as 0.
    void theDetailsSheet() {
        QFETCH(bool, dark);
        TestTheme::apply(dark);
        Report r;
        QVERIFY(r.w.ready());
        HostedNavigator nav(QSize(720, 900));
        QVERIFY(nav.exposed());
        FoodReportScreen* screen = r.open(nav);
        QVERIFY(screen);
        // Index 2 is food 3, the one without a unit price.
        QTest::mouseClick(child<QPushButton>(screen->cards().at(2), "viewDetailsLink"),
                          Qt::LeftButton);
        auto* sheet = nav.waitForTop<FoodOrderDetailsBottomSheetWidget>();
        QVERIFY(sheet);
        QCOMPARE(child<QLabel>(sheet, "reportSheetTitle")->text(),
                 QStringLiteral("Detalhes da transação"));
        QCOMPARE(child<ReportElidedLabel>(sheet, "foodSheetName")->fullText(),
                 QStringLiteral("Prato da casa 3"));
        QCOMPARE(child<QLabel>(sheet, "foodSheetRatingCaption")->text(),
                 QStringLiteral("Avaliação média - "));
        // The average of 4.26 is rounded to 4.3; 12 is the number of ratings.
        QCOMPARE(child<QLabel>(sheet, "foodSheetRatingValue")->text(), QStringLiteral("4.3 (12)"));
        QCOMPARE(child<QLabel>(sheet, "foodSheetOrdersValue")->text(), QStringLiteral("9"));
        QStringList rows;
        for (const TitleWithAmountWidget* row : sheet->findChildren<TitleWithAmountWidget*>())
            rows << row->title() + QStringLiteral(" = ") + row->amount();
        // This check also guards the indexing below: with fewer rows the test ends here instead of
        // reading past the list.
        QCOMPARE(rows.size(), 4);
        // The expected amount goes through the same converter, so the check does not depend on the
        // currency format.
        QCOMPARE(rows[0], QStringLiteral("Valor do pedido = ") + PriceConverter::convertPrice(0));
        QVERIFY(rows[1].startsWith(QStringLiteral("Desconto total = ")));
        QVERIFY(rows[2].startsWith(QStringLiteral("Valor médio de venda = ")));
        QVERIFY(rows[3].startsWith(QStringLiteral("Total = ")));
        QTRY_VERIFY(EventLoop::animationsStopped(nav.host()));
        QVERIFY(Screenshot::save(
            nav.host(), QStringLiteral("food_report_details_") + (dark ? "dark" : "light")));
        Navigation::back();
        QTRY_VERIFY(!nav.top<FoodOrderDetailsBottomSheetWidget>());
        QVERIFY(r.w.settle());
    }

    // Opening starts on the last 30 days, also after the campaign report chose another period.
    void everyOpeningStartsOnTheLastThirtyDays() {
        Report r;
        QVERIFY(r.w.ready());
        // Scripted before the range is set, so that a request caused by the change finds its
        // answer.
        r.w.backend().respond(
            "GET", AppConstants::campaignOrderReportUri,
            ScriptedResponse::json(200, Json{{"total_size", 0}, {"orders", Json::array()}}));
        // A period more than a year away from the default: if it were carried over to the food
        // report, both checks below would show it.
        r.controller().setCampaignDateRange(QDate(2025, 1, 1), QDate(2025, 1, 31));
        QVERIFY(r.w.settle());
        HostedNavigator nav(QSize(720, 900));
        QVERIFY(nav.exposed());
        FoodReportScreen* screen = r.open(nav);
        QVERIFY(screen);
        QCOMPARE(r.controller().from(), QStringLiteral("2026-02-16"));
        QVERIFY(r.queries().last().endsWith("&from=2026-02-16&to=2026-03-18"));
        QVERIFY(r.w.settle());
    }

    // Dismissed, the picker keeps the period and asks for nothing; confirmed, page 1 of the new
    // period comes.
    void thePeriodPicker() {
        Report r;
        QVERIFY(r.w.ready());
        HostedNavigator nav(QSize(720, 900));
        QVERIFY(nav.exposed());
        FoodReportScreen* screen = r.open(nav);
        QVERIFY(screen);
        // Cancel has to come first: the count and the last query checked after the loop are then
        // those of the confirmed pass.
        for (const char* button : {"periodCancel", "periodConfirm"}) {
            QTest::mouseClick(child<QPushButton>(screen, "foodReportPeriod"), Qt::LeftButton);
            DateRangePickerSheet* sheet = nav.waitForTop<DateRangePickerSheet>();
            QVERIFY(sheet);
            // This report offers no choice of date basis; the button may be absent or merely
            // hidden.
            QVERIFY(!child<QWidget>(sheet, "dateBasisFinalizacao") ||
                    !child<QWidget>(sheet, "dateBasisFinalizacao")->isVisible());
            // The preset is picked in both passes, so that cancelling has a real change to
            // discard.
            QTest::mouseClick(child<QAbstractButton>(sheet, "periodPreset_mesPassado"),
                              Qt::LeftButton);
            QTest::mouseClick(child<QPushButton>(sheet, button), Qt::LeftButton);
            // The sheet has to be gone before the next pass clicks the period button behind it.
            QTRY_VERIFY(!nav.top<DateRangePickerSheet>());
            QVERIFY(r.w.settle());
        }
        const QStringList asked = r.queries();
        // One request from the opening and one from confirming; a request sent by the cancelled
        // pass would make it three.
        QCOMPARE(asked.size(), 2);
        // The month before 18 March 2026 is February with 28 days, and the new period starts again
        // at page 1.
        QCOMPARE(asked.last(),
                 QStringLiteral("limit=10&offset=1&filter=custom&from=2026-02-01&to=2026-02-28"));
        QTRY_COMPARE(child<QPushButton>(screen, "foodReportPeriod")->text(),
                     QStringLiteral("01 Feb 2026 – 28 Feb 2026"));
        QTRY_COMPARE(screen->cards().size(), 10);
    }

    // A period without foods: the totals at 0 and the empty state under the heading.
    void aPeriodWithoutFoods() {
        Report r(0);
        QVERIFY(r.w.ready());
        HostedNavigator nav(QSize(720, 900));
        QVERIFY(nav.exposed());
        FoodReportScreen* screen = r.open(nav, 0);
        QVERIFY(screen);
        // open() with 0 cards returns without waiting for the answer, so the end of loading is
        // awaited here.
        QTRY_VERIFY(!screen->body()->isLoadingShown());
        QCOMPARE(child<ReportFigureChip>(screen, "foodReportCount")->value(), QStringLiteral("0"));
        QTRY_VERIFY(child<QLabel>(screen, "foodReportEmpty")->isVisible());
        QCOMPARE(child<QLabel>(screen, "foodReportEmpty")->text(),
                 QStringLiteral("Nenhum produto encontrado"));
        QVERIFY(r.w.settle());
    }

    // A failed first page keeps the loading state; a failed later page keeps the bottom
    // spinner and asks for nothing more.
    void failedPages() {
        Report r;
        QVERIFY(r.w.ready());
        r.w.backend().respond("GET", uri, ScriptedResponse::json(500, Json::object()));
        HostedNavigator nav(QSize(720, 900));
        QVERIFY(nav.exposed());
        // Navigates by hand, because open() would wait for ten cards that cannot come after a
        // failure.
        Navigation::toNamed(RouteHelper::foodReport);
        FoodReportScreen* screen = nav.waitForTop<FoodReportScreen>();
        QVERIFY(screen);
        // Settling first makes the check mean something: the loading state seen next is the one
        // left after the failure, not the one before the answer.
        QVERIFY(r.w.settle());
        QVERIFY(screen->body()->isLoadingShown());
        QVERIFY(child<QWidget>(screen, "foodReportLoading")->isVisible());

        // Page 1 of 25 foods succeeds, so there is a next page to ask for, and that second request
        // fails.
        r.w.backend().respondSequence("GET", uri,
                                      {ScriptedResponse::json(200, foodsPage(1, 25)),
                                       ScriptedResponse::json(500, Json::object())});
        Navigation::back();
        // The old screen must have left the top, or open() could take it for the new one.
        QTRY_VERIFY(!nav.top<FoodReportScreen>());
        screen = r.open(nav);
        QVERIFY(screen);
        scrollToEnd(screen);
        // The failed opening, page 1 of the second opening and the failed page 2 make three.
        QVERIFY(EventLoop::waitUntil([&r] { return r.queries().size() == 3; }));
        QVERIFY(r.w.settle());
        QTRY_VERIFY(child<QWidget>(screen, "foodReportLoadingMore")->isVisible());
        // The flag stays set after the failure; the scroll below shows that no fourth request goes
        // out while it is.
        QVERIFY(r.controller().foodPaginate());
        scrollToEnd(screen);
        QVERIFY(r.w.settle());
        QCOMPARE(r.queries().size(), 3);
    }
};

}  // namespace FoodReportScreenTest

// The macro supplies a main() with the QApplication that widgets need, and runs the private slots
// as tests.
QTEST_MAIN(FoodReportScreenTest::TestFoodReportScreen)
#include "tst_food_report_screen.moc"
