/*
 * Opens the hub of fee reports in a hosted navigator and checks what its four cards show, how one
 * reacts to the pointer, and where each leads. The cards are addressed by their position in
 * cards(), and the helper that recognises the opened report returns the same positions, so one
 * number serves for the click and for the check. Each test builds its own world and navigator,
 * opens the hub through the world and settles both at the end.
 */
#include <QtTest>

#include <QToolButton>

#include "features/reports/screens/commission/commission_report_screen.h"
#include "features/reports/screens/fee_reports_world.h"
#include "features/reports/screens/neighborhood/neighborhood_report_screen.h"
#include "features/reports/screens/service_fee/service_fee_report_screen.h"
#include "features/reports/screens/totals/totals_report_screen.h"
#include "support/screenshot.h"
#include "theme/app_theme.h"

namespace TaxReportHubScreenTest {

using namespace FeeReportsWorld;

namespace {

// Which report the top page is: 0 to 3 in the hub's order, -1 for another page.
int reportShown(HostedNavigator& nav) {
    // top<T>() gives null unless the top page is a T, so at most one of these tests matches. The
    // order of the numbers has to stay that of the hub's cards.
    if (nav.top<CommissionReportScreen>()) return 0;
    if (nav.top<ServiceFeeReportScreen>()) return 1;
    if (nav.top<TotalsReportScreen>()) return 2;
    if (nav.top<NeighborhoodReportScreen>()) return 3;
    return -1;
}

}  // namespace

// The entry to the fee reports: its four cards in order, the tint under the pointer, each card
// pushing its report and the report's back arrow coming back to it.
class TestTaxReportHubScreen final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs after each row even when a check has failed, so a dark theme does not carry over into
    // the next one.
    void cleanup() {
        applyTheme(false);
        Clock::reset();
    }

    void theFourCards_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    // Reads the cards' contents first, then their layout, and last the hover state, which is
    // undone before the end.
    void theFourCards() {
        QFETCH(bool, dark);
        applyTheme(dark);
        World world;
        QVERIFY(world.w.ready());
        HostedNavigator nav(QSize(720, 900));
        QVERIFY(nav.exposed());
        TaxReportHubScreen* hub = world.openHub(nav);
        QVERIFY(hub);
        QCOMPARE(child<QLabel>(hub, "appBarTitle")->text(), QStringLiteral("Relatório de Taxas"));
        QStringList titles;
        QStringList subtitles;
        QList<QRgb> colours;
        // The three lists are filled in card order, so each comparison below checks the order
        // along with the contents.
        for (ReportHubCard* card : hub->cards()) {
            titles.append(card->face().title);
            subtitles.append(card->face().subtitle);
            colours.append(card->face().colour);
        }
        QCOMPARE(titles, (QStringList{"Comissão de Funcionários", "Taxa de Serviço (10%)",
                                      "Resumo Geral", "Taxas por Bairro"}));
        QCOMPARE(subtitles, (QStringList{"Comissões calculadas por pedido fechado",
                                         "Distribuição proporcional por garçom",
                                         "Comissão + Taxa 10% por funcionário",
                                         "Pedidos delivery e taxa de entrega por bairro"}));
        QCOMPARE(colours, (QList<QRgb>{0xFF7B1FA2, 0xFF00796B, 0xFF303F9F, 0xFF5D4037}));
        // Stacked in that order, each as wide as the page.
        for (int i = 1; i < hub->cards().size(); ++i)
            QVERIFY(hub->cards().at(i)->y() > hub->cards().at(i - 1)->y());
        QCOMPARE(hub->cards().first()->width(), hub->cards().last()->width());
        // The cards fill most of the 720 wide page; equal widths alone would also hold for narrow
        // ones.
        QVERIFY(hub->cards().first()->width() > 600);
        // The pointer over the summary's card greys it; leaving gives the card colour back.
        ReportHubCard* totals = hub->cards().at(2);
        // The resting colour is taken from the card before the pointer arrives. It is the base for
        // the expected tint, which therefore fits both themes.
        const QColor plain = totals->background();
        QCOMPARE(plain, totals->palette().color(QPalette::AlternateBase));
        hover(totals);
        QVERIFY(totals->isHovered());
        // The tint is a mid grey at 40 % opacity, laid over the resting colour.
        QColor grey(0x9E, 0x9E, 0x9E);
        grey.setAlphaF(0.4F);
        QCOMPARE(totals->background(), AppTheme::blended(grey, plain));
        // Guards the comparison above: if blending gave back the plain colour, that check would
        // pass without any tint.
        QVERIFY(totals->background() != plain);
        QVERIFY(!hub->cards().at(1)->isHovered());
        // Taken while the card is still hovered, so it has to come before the leave event.
        QVERIFY(Screenshot::saveAtRest(
            nav.host(), QStringLiteral("tax_report_hub_hovered_%1").arg(dark ? "dark" : "light")));
        // sendEvent delivers at once and does not take ownership, so the event can live on the
        // stack and the result can be checked without waiting.
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(totals, &leave);
        QVERIFY(!totals->isHovered());
        QCOMPARE(totals->background(), plain);
        QVERIFY(world.settle(nav));
    }

    // The asked column is an address that the opened report has to request exactly once.
    void eachCardOpensItsReport_data() {
        QTest::addColumn<int>("card");
        QTest::addColumn<QString>("asked");
        QTest::newRow("commissions") << 0 << AppConstants::commissionsSummaryUri;
        QTest::newRow("service fee") << 1 << AppConstants::serviceFeesSummaryUri;
        // This address is also the service fee report's, so the request cannot tell rows 1 and 2
        // apart; the type of the page does.
        QTest::newRow("overall summary") << 2 << AppConstants::serviceFeesSummaryUri;
        QTest::newRow("neighbourhoods") << 3 << AppConstants::neighborhoodReportUri;
    }
    // A tap pushes the report over the hub; its back arrow comes back to the hub.
    void eachCardOpensItsReport() {
        QFETCH(int, card);
        QFETCH(QString, asked);
        World world;
        QVERIFY(world.w.ready());
        HostedNavigator nav(QSize(720, 900));
        QVERIFY(nav.exposed());
        TaxReportHubScreen* hub = world.openHub(nav);
        QVERIFY(hub);
        QTest::mouseClick(hub->cards().at(card), Qt::LeftButton);
        // The page is identified before its request is counted, so a wrong report fails here with
        // its own number.
        QTRY_COMPARE(reportShown(nav), card);
        QTRY_COMPARE(world.asked(asked).size(), 1);
        // The button is looked up inside the top view, so it is the report's arrow and not one
        // belonging to the hub beneath.
        QTest::mouseClick(child<QToolButton>(nav.topView(), "backButton"), Qt::LeftButton);
        // Compares pointers: the same hub has to come back to the top, not a newly built one.
        QTRY_COMPARE(nav.top<TaxReportHubScreen>(), hub);
        QVERIFY(world.settle(nav));
    }
};

}  // namespace TaxReportHubScreenTest

// Provides main() for the class above; the .moc include is needed because the Q_OBJECT class is
// defined in this file.
QTEST_MAIN(TaxReportHubScreenTest::TestTaxReportHubScreen)
#include "tst_tax_report_hub_screen.moc"
