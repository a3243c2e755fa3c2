/*
 * Drives the campaign order report through its route and widgets, with scripted answers in place
 * of the server. Each case builds a Report, which signs in, scripts the answers and registers the
 * features and routes, and then a HostedNavigator, in which the pages pushed through Navigation
 * appear. They are declared in that order, so the navigator is destroyed before the wiring. The
 * clock is fixed before each case because the report's default period is counted back from today.
 */
#include <QtTest>

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include "features/auth/auth_registration.h"
#include "features/reports/controllers/report_controller.h"
#include "features/reports/reports_registration.h"
#include "features/reports/screens/campaign/campaign_report_screen.h"
#include "features/reports/screens/reports_routes.h"
#include "features/reports/widgets/order_transaction_details_bottom_sheet_widget.h"
#include "features/reports/widgets/paged_report_body.h"
#include "features/reports/widgets/report_details_card_widget.h"
#include "features/reports/widgets/report_figure_chip.h"
#include "features/reports/widgets/title_with_amount_widget.h"
#include "helper/get_di.h"
#include "helper/navigation/navigation.h"
#include "helper/route_helper.h"
#include "helper/text/price_converter.h"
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

namespace CampaignReportScreenTest {

namespace {

const QString& uri = AppConstants::campaignOrderReportUri;

// Page `number` of a period of `total` campaign orders, paid, unpaid and partially paid by turns.
Json ordersPage(int number, int total) {
    // The state comes from (i - 1) % 3: order 5001 is paid, 5002 unpaid, 5003 partially paid and
    // 5004 paid again.
    static const char* const statuses[] = {"paid", "unpaid", "partially_paid"};
    Json orders = Json::array();
    // Pages count from 1 and hold up to ten orders. Page 3 of 25 starts at (3 - 1) * 10 + 1 = 21
    // and stops at 25, so it holds five; a page past the end gives an empty array.
    const int first = (number - 1) * 10 + 1;
    for (int i = first; i < first + 10 && i <= total; ++i) {
        Json order{{"order_id", 5000 + i},
                   {"total_item_amount", 80.0 + i},
                   {"item_discount", 5.0},
                   {"discounted_amount", 5.0},
                   {"tax", 2.5},
                   {"delivery_charge", 7.0},
                   {"additional_charge", 0},
                   {"order_amount", 84.5 + i},
                   {"amount_received_by", "admin"},
                   {"payment_method", "cash_on_delivery"},
                   {"order_status", "delivered"},
                   {"payment_status", statuses[(i - 1) % 3]}};
        // Even orders lack the key altogether instead of carrying 0, so that the sheet can be
        // checked on a missing discount.
        if (i % 2) order["coupon_discount"] = 3.0;
        orders.push_back(order);
    }
    // total_size counts the whole period and not this page, so the five orders of page 3 still
    // come with 25.
    return Json{{"total_size", total},
                {"limit", 10},
                {"offset", std::to_string(number)},
                {"other_data", Json{{"total_delivered_count", total}}},
                {"orders", orders}};
}

// Finds a descendant at any depth by its object name. A null root gives null, so one lookup can be
// nested in another, as for the value label inside a row of the sheet.
template <class T>
T* child(const QWidget* root, const char* name) {
    return root ? root->findChild<T*>(QLatin1String(name)) : nullptr;
}

struct Report {
    explicit Report(int total = 25) : w(ApiFixture::heldAnswerOptions()) {
        w.signIn(QStringLiteral("owner-token"));
        // The total is captured by value, because the handler runs long after the constructor's
        // parameter is gone.
        w.backend().on("GET", uri, [total](const RecordedRequest& r) {
            // Takes what follows "offset=" and cuts it at the next "&":
            // "limit=10&offset=2&filter=custom" gives "2&filter=custom" and then "2".
            const QString offset = r.query.section(QStringLiteral("offset="), 1).section('&', 0, 0);
            return ScriptedResponse::json(200, ordersPage(offset.toInt(), total));
        });
        registerAuth();
        registerReports();
        registerReportsRoutes();
    }

    // Pushes the report and waits up to 60 seconds for exactly that many cards. The outcome of
    // this wait is not passed on: null means that the screen did not come, while a wrong count is
    // left to the caller's checks. With 0 cards the wait can end before the answer is there, since
    // a new screen may have no cards yet.
    CampaignReportScreen* open(HostedNavigator& nav, int cards = 10) {
        Navigation::toNamed(RouteHelper::campaignReport);
        CampaignReportScreen* screen = nav.waitForTop<CampaignReportScreen>();
        if (screen)
            EventLoop::waitUntil([screen, cards] { return screen->cards().size() == cards; },
                                 60'000);
        return screen;
    }

    // Counts the report's requests whatever their page, which lets a case prove that no extra page
    // was asked for.
    int asked() { return w.backend().requestCount(uri); }

    WiringFixture w;
};

}  // namespace

// Qt Test runs the private slots in the order they are declared, with init and cleanup around each
// data row. A slot ending in _data supplies the rows of the slot it is named after.
class TestCampaignReportScreen final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        ProgramAssets::installTexts();
        AppFonts::load();
    }
    // The default period runs from 30 days before today up to today. From 18 March 2026 that
    // reaches back to 16 February, as this February has 28 days, so the clock has to be set before
    // the screen opens.
    void init() { Clock::set(QDateTime(QDate(2026, 3, 18), QTime(10, 0))); }
    // Runs after a failed case too, so neither the dark theme nor the fixed time reaches the next
    // one.
    void cleanup() {
        TestTheme::apply(false);
        Clock::reset();
    }

    void theReportAndItsSheet_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    // The cards' payment states by colour and text, the pages as the end is reached, the sheet's
    // amounts in their order, a missing coupon discount as 0.
    void theReportAndItsSheet() {
        QFETCH(bool, dark);
        TestTheme::apply(dark);
        Report r;
        QVERIFY(r.w.ready());
        HostedNavigator nav(QSize(720, 900));
        QVERIFY(nav.exposed());
        CampaignReportScreen* screen = r.open(nav);
        QVERIFY(screen);
        QCOMPARE(r.w.backend().requestsTo(uri).first().query,
                 QStringLiteral("limit=10&offset=1&filter=custom&from=2026-02-16&to=2026-03-18"));
        QCOMPARE(child<QLabel>(screen, "appBarTitle")->text(),
                 QStringLiteral("Relatório de Campanhas"));
        QCOMPARE(child<QPushButton>(screen, "campaignReportPeriod")->text(),
                 QStringLiteral("16 Feb 2026 – 18 Mar 2026"));
        // total_size and total_delivered_count are both 25 here, so the check holds whichever of
        // them the chip shows.
        auto* total = child<ReportFigureChip>(screen, "campaignReportTotal");
        QCOMPARE(total->label(), QStringLiteral("Total de pedidos"));
        QCOMPARE(total->value(), QStringLiteral("25"));
        // The cards word the state for display, whereas the sheet checked further down shows the
        // raw "unpaid".
        const QStringList shown = {"Paid", "Unpaid", "Partially paid"};
        for (int i = 0; i < 3; ++i) {
            const ReportDetailsCardWidget* card = screen->cards().at(i);
            QCOMPARE(child<QLabel>(card, "reportCardTitle")->text(),
                     QStringLiteral("Pedido # %1").arg(5001 + i));
            QCOMPARE(child<QLabel>(card, "campaignCardStatus")->text(), shown[i]);
            QCOMPARE(child<QLabel>(card, "campaignCardStatusCaption")->text(),
                     QStringLiteral("Status do pagamento - "));
            QCOMPARE(child<QLabel>(card, "campaignCardMethod")->text(),
                     QStringLiteral("cash_on_delivery"));
        }
        // Channels of one colour are compared with each other, not with exact values, so the same
        // checks hold in both themes.
        const auto hue = [](const ReportDetailsCardWidget* card) {
            return child<QLabel>(card, "campaignCardStatus")->palette().color(QPalette::WindowText);
        };
        QVERIFY(hue(screen->cards().at(0)).green() > hue(screen->cards().at(0)).red());
        QVERIFY(hue(screen->cards().at(1)).red() > hue(screen->cards().at(1)).blue());
        QVERIFY(hue(screen->cards().at(2)).blue() > hue(screen->cards().at(2)).red());
        QTRY_VERIFY(EventLoop::animationsStopped(nav.host()));
        QVERIFY(Screenshot::save(nav.host(),
                                 QStringLiteral("campaign_report_") + (dark ? "dark" : "light")));

        QScrollBar* bar = screen->body()->scroll()->verticalScrollBar();
        // Each jump to the end brings one more page: 10 cards become 20, then 25 with the short
        // third page. The maximum is read afresh because the content grows, and settling ends one
        // request before the next jump.
        for (const int cards : {20, 25}) {
            bar->setValue(bar->maximum());
            QTRY_COMPARE_WITH_TIMEOUT(screen->cards().size(), cards, 60'000);
            QVERIFY(r.w.settle());
        }
        // All 25 cards are there, so reaching the end again must ask for nothing and the count
        // stays at three.
        bar->setValue(bar->maximum());
        QVERIFY(r.w.settle());
        QCOMPARE(r.asked(), 3);

        // Order 5002 has no coupon discount.
        QTest::mouseClick(child<QPushButton>(screen->cards().at(1), "viewDetailsLink"),
                          Qt::LeftButton);
        auto* sheet = nav.waitForTop<OrderTransactionDetailsBottomSheetWidget>();
        QVERIFY(sheet);
        QCOMPARE(child<QLabel>(sheet, "campaignSheetOrder")->text(),
                 QStringLiteral("Pedido # 5002"));
        QCOMPARE(
            child<QLabel>(child<QWidget>(sheet, "campaignSheetStatus"), "reportSheetValue")->text(),
            QStringLiteral("unpaid"));
        QCOMPARE(child<QLabel>(child<QWidget>(sheet, "campaignSheetReceivedBy"), "reportSheetValue")
                     ->text(),
                 QStringLiteral("admin"));
        // findChildren walks the object tree, so comparing the whole list checks the order of the
        // rows and also catches a missing or an extra one.
        QStringList rows;
        for (const TitleWithAmountWidget* row : sheet->findChildren<TitleWithAmountWidget*>())
            rows << row->title() + QStringLiteral(" = ") + row->amount();
        // For order 5002 i is 2, so order_amount is 84.5 + 2 = 86.5 and total_item_amount is 80 +
        // 2 = 82.
        const QStringList expected = {
            "Valor do pedido = " + PriceConverter::convertPrice(86.5),
            "Desconto nos itens = " + PriceConverter::convertPrice(5),
            "Desconto do cupom = " + PriceConverter::convertPrice(0),
            "Desconto total = " + PriceConverter::convertPrice(5),
            "Impostos = " + PriceConverter::convertPrice(2.5),
            "Taxa de entrega = " + PriceConverter::convertPrice(7),
            "Valor total do pedido = " + PriceConverter::convertPrice(82)};
        QCOMPARE(rows, expected);
        QTRY_VERIFY(EventLoop::animationsStopped(nav.host()));
        QVERIFY(Screenshot::save(
            nav.host(), QStringLiteral("campaign_report_details_") + (dark ? "dark" : "light")));
        Navigation::back();
        QTRY_VERIFY(!nav.top<OrderTransactionDetailsBottomSheetWidget>());
        QVERIFY(r.w.settle());
    }

    // A refused first page leaves the report loading, with the client's message; reopened, the
    // report asks again.
    void aFailedFirstPage() {
        Report r;
        QVERIFY(r.w.ready());
        // Takes over from the paged handler that Report set for this address: the first request is
        // refused, the second gets page 1 of 25.
        r.w.backend().respondSequence(
            "GET", uri,
            {ScriptedResponse::json(
                 500, Json::parse(R"({"errors":[{"code":"x","message":"Falha no servidor"}]})")),
             ScriptedResponse::json(200, ordersPage(1, 25))});
        HostedNavigator nav(QSize(720, 900));
        QVERIFY(nav.exposed());
        // open() would spend its full 60 seconds here, waiting for ten cards that a refused page
        // never brings.
        Navigation::toNamed(RouteHelper::campaignReport);
        CampaignReportScreen* screen = nav.waitForTop<CampaignReportScreen>();
        QVERIFY(screen);
        // Loading is normal until the answer comes, so the checks below mean something only once
        // the refusal has been handled.
        QVERIFY(r.w.settle());
        QVERIFY(screen->body()->isLoadingShown());
        QVERIFY(child<QWidget>(screen, "campaignReportLoading")->isVisible());
        QVERIFY(!r.w.snackbars().app.isEmpty() || !r.w.snackbars().custom.isEmpty());
        Navigation::back();
        // The old screen has to be gone first, or open() could find it on top and take it for the
        // new one.
        QTRY_VERIFY(!nav.top<CampaignReportScreen>());
        screen = r.open(nav);
        QVERIFY(screen);
        // One request for each opening: the refused page was not asked for again in between.
        QCOMPARE(r.asked(), 2);
        QVERIFY(r.w.settle());
    }

    // No campaign orders: the total 0 and the empty state, not the loading state.
    void aPeriodWithoutCampaignOrders() {
        Report r(0);
        QVERIFY(r.w.ready());
        HostedNavigator nav(QSize(720, 900));
        QVERIFY(nav.exposed());
        CampaignReportScreen* screen = r.open(nav, 0);
        QVERIFY(screen);
        // open() with 0 cards may return before the answer, so the end of loading is awaited
        // before the total is read.
        QTRY_VERIFY(!screen->body()->isLoadingShown());
        QCOMPARE(child<ReportFigureChip>(screen, "campaignReportTotal")->value(),
                 QStringLiteral("0"));
        QTRY_VERIFY(child<QLabel>(screen, "campaignReportEmpty")->isVisible());
        QCOMPARE(child<QLabel>(screen, "campaignReportEmpty")->text(),
                 QStringLiteral("Nenhum pedido encontrado"));
        QVERIFY(r.w.settle());
    }
};

}  // namespace CampaignReportScreenTest

// The class is declared in a .cpp file, so the code that moc generates for Q_OBJECT has to be
// included at its end.
QTEST_MAIN(CampaignReportScreenTest::TestCampaignReportScreen)
#include "tst_campaign_report_screen.moc"
