/*
 * Opens an employee's detail page the way a user does, through the overall summary and the tap of
 * a card, and checks its header and its two tabs, commissions and service fees. Opened does the
 * whole walk in its constructor and leaves detail null when a step fails, so the tests check that
 * pointer before using it. Scripted lists that are empty or fail are set up in a callback run
 * before the opening. After that the tests compare the records of each tab with the header's sums,
 * the tab badges and the messages shown instead of a list.
 */
#include <QtTest>

#include <QStackedWidget>
#include <QTabBar>

#include "features/reports/controllers/totals_detail_controller.h"
#include "features/reports/screens/fee_reports_world.h"
#include "features/reports/screens/totals/totals_detail_screen.h"
#include "features/reports/screens/totals/totals_report_screen.h"
#include "features/reports/widgets/totals_employee_cards.h"
#include "features/reports/widgets/totals_record_cards.h"
#include "support/screenshot.h"

namespace TotalsDetailScreenTest {

using namespace FeeReportsWorld;
using Tab = TotalsDetailScreen::Tab;

namespace {

// A label that is missing reads as a null string, so the caller's comparison fails instead of
// crashing.
QString text(const QWidget* screen, const char* name) {
    const auto* label = child<QLabel>(screen, name);
    return label ? label->text() : QString();
}

// The header's figures: grand total, to receive, paid, commission, service fee.
QStringList headerFigures(const TotalsDetailScreen* detail) {
    // The order is fixed, since callers compare the whole list with literal amounts.
    return {text(detail, "totalsDetailGrandTotal"), text(detail, "totalsDetailPendingValue"),
            text(detail, "totalsDetailPaidValue"), text(detail, "totalsDetailCommissionValue"),
            text(detail, "totalsDetailFeeValue")};
}

// One badge text for each record, in row order, so a comparison covers the count and the order of
// the records too.
QStringList badgesOf(const TotalsDetailScreen* detail, Tab tab) {
    QStringList badges;
    for (int row = 0; row < detail->records(tab).rowCount(); ++row)
        badges.append(detail->records(tab).face(row).badge);
    return badges;
}

// The overall summary opened from the hub and the card of `employee` tapped.
struct Opened : OpenedReport<TotalsReportScreen> {
    // The 2 is the overall summary's place in the hub's order. The page counts as ready once it
    // stops loading, because its cards are searched straight afterwards.
    explicit Opened(qint64 employee, const std::function<void(World&)>& before = {})
        : OpenedReport(
              2, [](const TotalsReportScreen& totals) { return !totals.isLoading(); }, before) {
        if (!screen) return;
        // Stays -1 when no card belongs to the employee, which is not a valid row.
        int row = -1;
        for (int i = 0; i < screen->cards().rowCount(); ++i)
            if (screen->cards().face(i).line.employeeId == employee) row = i;
        // A constructor cannot report failure by a return value, so each early return simply
        // leaves detail null for the test to find.
        if (!clickCard(screen->list(), row)) return;
        EventLoop::waitUntil([this] { return nav.top<TotalsDetailScreen>() != nullptr; }, 60'000);
        detail = nav.top<TotalsDetailScreen>();
        // Both lists are loaded when this returns, so the tests can read the header and the
        // records without waiting again.
        if (detail) EventLoop::waitUntil([this] { return !detail->isLoading(); }, 60'000);
    }

    // Set to null before the constructor's body runs, so it is defined on the early returns as
    // well. The page belongs to the navigator's stack; this only points at it.
    TotalsDetailScreen* detail = nullptr;
};

}  // namespace

// One employee's records of the overall summary's period: the header summed from the records
// (voided in no sum), the two tabs with their counts, a kind without records, a failed list and
// the pull that reloads both while keeping the tab.
class TestTotalsDetailScreen final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs after a failed row too, so theme and clock start afresh for the next one.
    void cleanup() {
        applyTheme(false);
        Clock::reset();
    }

    void bothTabs_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    // The header splits the same records in two ways, and both give the grand total of 41.51:
    // 27.00 to receive plus 14.51 paid, and 17.01 commission (15.00 + 2.01) plus 24.50 service fee
    // (12.00 + 12.50).
    void bothTabs() {
        QFETCH(bool, dark);
        applyTheme(dark);
        Opened r(7);
        QVERIFY(r.detail);
        QCOMPARE(text(r.detail, "totalsDetailInitials"), QStringLiteral("AM"));
        // The role and the period are joined by a bullet with two spaces on each side, and the
        // comparison is exact.
        QCOMPARE(text(r.detail, "totalsDetailLine"),
                 QStringLiteral("Garçom  •  01/03/25 – 15/03/25"));
        // Pending 15.00 + 12.00, paid 2.01 + 12.50; the voided 5.00 and 9.00 in no sum.
        QCOMPARE(headerFigures(r.detail),
                 (QStringList{"R$ 41.51", "R$ 27.00", "R$ 14.51", "R$ 17.01", "R$ 24.50"}));
        QTabBar* tabs = r.detail->tabs();
        QCOMPARE(tabs->tabText(0), QStringLiteral("Comissões"));
        QCOMPARE(tabs->tabText(1), QStringLiteral("Taxa 10%"));
        QCOMPARE(tabs->currentIndex(), 0);
        // Each badge counts the records listed, voided ones included: three commissions, although
        // only two of them enter the sums.
        for (const Tab tab : {Tab::commissionsTab, Tab::feesTab}) {
            QVERIFY(r.detail->badge(tab)->isVisibleTo(tabs));
            QCOMPARE(r.detail->badge(tab)->text(), QStringLiteral("3"));
            // Each tab's page shows its list, not its message.
            QWidget* page = r.detail->emptyState(tab)->parentWidget();
            // The page of the tab not chosen is hidden, so isVisible() would be false for
            // everything on it. isVisibleTo(page) asks instead what would show once that page is.
            QVERIFY(!r.detail->emptyState(tab)->isVisibleTo(page));
            QVERIFY(r.detail->list(tab)->isVisibleTo(page));
        }
        QCOMPARE(badgesOf(r.detail, Tab::commissionsTab),
                 (QStringList{"Pendente", "Pago", "Estornado"}));
        // The voided commission stays in the list, marked "Estornado" and faded, rather than being
        // left out.
        QVERIFY(r.detail->records(Tab::commissionsTab).face(2).faded);
        QCOMPARE(r.detail->records(Tab::commissionsTab).face(0).moment,
                 QStringLiteral("14/03/25  21:10"));
        QVERIFY(r.detail->list(Tab::commissionsTab)->isVisible());
        const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
        QVERIFY(Screenshot::saveAtRest(r.nav.host(),
                                       QStringLiteral("totals_detail_commissions_") + theme));
        // Clicks the middle of the second tab instead of setting the index, so the tab bar's own
        // handling is part of the test.
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        QCOMPARE(tabs->currentIndex(), 1);
        // Real visibility is meant here, unlike in the loop above: the chosen tab's list is on the
        // screen and the other's is not.
        QTRY_VERIFY(r.detail->list(Tab::feesTab)->isVisible());
        QVERIFY(!r.detail->list(Tab::commissionsTab)->isVisible());
        // The third fee reads "Pendente" and is not faded, unlike the third commission. Its badge
        // does not mean that it is summed: with another 9.00 the header would show 36.00 to
        // receive, not 27.00.
        QCOMPARE(badgesOf(r.detail, Tab::feesTab), (QStringList{"Pendente", "Pago", "Pendente"}));
        QVERIFY(!r.detail->records(Tab::feesTab).face(2).faded);
        QVERIFY(
            Screenshot::saveAtRest(r.nav.host(), QStringLiteral("totals_detail_fees_") + theme));
        QVERIFY(r.settle());
    }

    // Two ways to end with no records: a list that comes back empty and a request that fails. The
    // page treats both alike.
    void aKindWithoutRecords_data() {
        QTest::addColumn<bool>("feesEmpty");
        QTest::addColumn<bool>("commissionsFail");
        QTest::newRow("commissions only") << true << false;
        QTest::newRow("the commissions fail") << false << true;
    }
    // Its tab shows its message and no badge, its chip zero; the other tab is untouched.
    void aKindWithoutRecords() {
        QFETCH(bool, feesEmpty);
        QFETCH(bool, commissionsFail);
        // Both flags are set before the opening, because the page asks for its lists as soon as it
        // is shown.
        Opened r(7, [&](World& w) {
            w.feeList.empty = feesEmpty;
            w.commissionList.fails = commissionsFail;
        });
        QVERIFY(r.detail);
        // none is the tab left without records and other the one that must keep its three, so one
        // body serves both rows.
        const Tab none = feesEmpty ? Tab::feesTab : Tab::commissionsTab;
        const Tab other = feesEmpty ? Tab::commissionsTab : Tab::feesTab;
        QVERIFY(!r.detail->badge(none)->isVisibleTo(r.detail->tabs()));
        QVERIFY(r.detail->badge(other)->isVisibleTo(r.detail->tabs()));
        QCOMPARE(r.detail->records(none).rowCount(), 0);
        QCOMPARE(r.detail->records(other).rowCount(), 3);
        // The enum value is used as the tab's index, so the order of Tab has to match the order of
        // the tabs in the bar.
        QTest::mouseClick(r.detail->tabs(), Qt::LeftButton, {},
                          r.detail->tabs()->tabRect(int(none)).center());
        QTRY_VERIFY(r.detail->emptyState(none)->isVisible());
        QVERIFY(!r.detail->list(none)->isVisible());
        // A failed list shows the same message as an empty one; there is no separate error text on
        // the tab.
        QCOMPARE(
            text(r.detail, feesEmpty ? "totalsDetailFeesEmpty" : "totalsDetailCommissionsEmpty"),
            feesEmpty ? QStringLiteral("Nenhuma taxa de serviço registrada")
                      : QStringLiteral("Nenhuma comissão registrada"));
        QCOMPARE(text(r.detail, feesEmpty ? "totalsDetailFeeValue" : "totalsDetailCommissionValue"),
                 QStringLiteral("R$ 0.00"));
        QVERIFY(r.settle());
    }

    // A pull reloads both lists and the tab chosen stays.
    void thePullReloadsBothAndKeepsTheTab() {
        // The second tab is chosen before the reload, since staying on the first would prove
        // nothing: a reset would land there too.
        Opened r(7);
        QVERIFY(r.detail);
        QTest::mouseClick(r.detail->tabs(), Qt::LeftButton, {},
                          r.detail->tabs()->tabRect(1).center());
        QCOMPARE(r.detail->tabs()->currentIndex(), 1);
        // F5 stands in for the pull and is sent to the page itself.
        QTest::keyClick(r.detail, Qt::Key_F5);
        // Two requests for each list: the opening's and the reload's.
        for (const QString& path : {AppConstants::commissionsUri, AppConstants::serviceFeesUri})
            QTRY_COMPARE(r.world.asked(path).size(), 2);
        // The requests are counted when they are made, so the answers still have to be awaited
        // before the tab and its list are checked.
        QTRY_VERIFY(!r.detail->isLoading());
        QCOMPARE(r.detail->tabs()->currentIndex(), 1);
        QVERIFY(r.detail->list(Tab::feesTab)->isVisible());
        QVERIFY(r.settle());
    }

    // Without a role the line under the name is the period alone.
    void anEmployeeWithoutARole() {
        // With no role there must be no leading bullet either, which the exact comparison would
        // catch. The initials come down to the single letter B, where employee 7 has two.
        Opened r(8);
        QVERIFY(r.detail);
        QCOMPARE(text(r.detail, "totalsDetailLine"), QStringLiteral("01/03/25 – 15/03/25"));
        QCOMPARE(text(r.detail, "totalsDetailInitials"), QStringLiteral("B"));
        QVERIFY(r.settle());
    }
};

}  // namespace TotalsDetailScreenTest

// Provides main() and the application object; the .moc include below it is needed because the
// Q_OBJECT class is defined in a source file.
QTEST_MAIN(TotalsDetailScreenTest::TestTotalsDetailScreen)
#include "tst_totals_detail_screen.moc"
