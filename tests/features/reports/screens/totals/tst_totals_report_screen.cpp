/*
 * Opens the totals report from the reports hub against a scripted World and compares what its
 * widgets, card model and controller hold with fixed figures, dates and queries. Each test builds
 * an Opened, which pushes the screen and waits until it has stopped loading; a test that needs
 * empty or failing summaries passes a lambda that changes the World. The helpers read the header
 * labels and the card rows back as string lists, so one comparison covers a whole header or the
 * whole card order. Theme and clock outlive a test and are put back after each data row.
 */
#include <QtTest>

#include <QPushButton>
#include <QToolButton>

#include "features/reports/controllers/totals_detail_controller.h"
#include "features/reports/controllers/totals_report_controller.h"
#include "features/reports/screens/commission/widgets/date_range_picker_sheet.h"
#include "features/reports/screens/fee_reports_world.h"
#include "features/reports/screens/totals/totals_detail_screen.h"
#include "features/reports/screens/totals/totals_report_screen.h"
#include "features/reports/widgets/report_period_chip.h"
#include "features/reports/widgets/totals_employee_cards.h"
#include "support/screenshot.h"
#include "support/temporary_folder.h"

namespace TotalsReportScreenTest {

using namespace FeeReportsWorld;

namespace {

// Zero-based place of this report's card on the hub. Opened and the second opening in
// thePeriodSheet both rely on it, so reordering the hub's cards means changing it here.
constexpr int totalsCard = 2;

// A label that is not found gives a null string rather than a crash, so the mismatch shows up in
// the caller's comparison next to the expected figure.
QString chipValue(const QWidget* screen, const char* name) {
    const auto* value = child<QLabel>(screen, name);
    return value ? value->text() : QString();
}

// The figures of the header card: total, to receive, paid, employees.
QStringList heroFigures(const TotalsReportScreen* screen) {
    return {chipValue(screen, "totalsGrandTotal"), chipValue(screen, "totalsPendingValue"),
            chipValue(screen, "totalsPaidValue"), chipValue(screen, "totalsEmployeesValue")};
}

// Keeps the model's row order, so comparing the result checks the sorting as well as who is
// listed.
QStringList namesOf(const TotalsReportScreen* screen) {
    QStringList names;
    for (int row = 0; row < screen->cards().rowCount(); ++row)
        names.append(screen->cards().face(row).line.employeeName);
    return names;
}

// The card of the employee, or -1.
int cardOf(const TotalsReportScreen* screen, qint64 employee) {
    // Callers hand the row straight to face() or clickCard(), so they ask only for employees the
    // World puts on a card.
    for (int row = 0; row < screen->cards().rowCount(); ++row)
        if (screen->cards().face(row).line.employeeId == employee) return row;
    return -1;
}

// The overall summary pushed by the hub's card and loaded.
struct Opened : OpenedReport<TotalsReportScreen> {
    // The wait ends when isLoading() turns false, so a test can read the figures at once. The
    // tests check the screen pointer before they use it.
    explicit Opened(const std::function<void(World&)>& before = {})
        : OpenedReport(
              totalsCard, [](const TotalsReportScreen& screen) { return !screen.isLoading(); },
              before) {}
};

}  // namespace

// The overall summary as the owner reads it: both summaries asked for its own month, one card
// per employee by grand total, the header's figures, a failed kind, the period sheet, an
// employee's detail opened and the export.
class TestTotalsReportScreen final : public QObject {
    Q_OBJECT

    // The exports write their files to the temporary folder before they are saved.
    TemporaryFolder _temporary;

private Q_SLOTS:
    // QtTest runs this after each data row, a failed one included, so a dark row or a set clock
    // cannot leak into the next one.
    void cleanup() {
        applyTheme(false);
        Clock::reset();
    }

    void theSummaryOfBothKinds_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void theSummaryOfBothKinds() {
        QFETCH(bool, dark);
        applyTheme(dark);
        Opened r;
        QVERIFY(r.screen);
        // The month so far, for everybody, of both kinds.
        for (const QString& path :
             {AppConstants::commissionsSummaryUri, AppConstants::serviceFeesSummaryUri}) {
            // Exactly one request per kind: a screen that loaded twice on opening would fail here
            // even with the right figures.
            QCOMPARE(r.world.asked(path).size(), 1);
            QCOMPARE(r.world.lastQuery(path), monthQuery);
        }
        QCOMPARE(child<QLabel>(r.screen, "appBarTitle")->text(), QStringLiteral("Resumo Geral"));
        QCOMPARE(child<ReportPeriodChip>(r.screen, "totalsPeriod")->periodText(),
                 QStringLiteral("01/03/25 – 15/03/25"));
        // Sorted by both kinds together: Ana leads with 165.00, and Carla's 25.50, all commission,
        // puts her third, ahead of Davi.
        QCOMPARE(namesOf(r.screen),
                 (QStringList{"Ana Maria Lima", "Bruno", "Carla Souza", "Davi"}));
        // To receive 173.00 and paid 80.50 over the lines, whatever the servers' totals say.
        QCOMPARE(heroFigures(r.screen), (QStringList{"R$ 253.50", "R$ 173.00", "R$ 80.50", "4"}));
        QVERIFY(child<QLabel>(r.screen, "totalsSection")->isVisible());
        QCOMPARE(child<QLabel>(r.screen, "totalsSection")->text(),
                 QStringLiteral("POR FUNCIONÁRIO"));
        QVERIFY(!r.screen->emptyState()->isVisible());
        // Ana: in both, the commission line's name and role.
        const TotalsEmployeeModel::Face& ana = r.screen->cards().face(cardOf(r.screen, 7));
        QCOMPARE(ana.initials, QStringLiteral("AM"));
        QCOMPARE(ana.line.roleName, QStringLiteral("Garçom"));
        QCOMPARE(ana.grandTotal, QStringLiteral("R$ 165.00"));
        QCOMPARE(ana.pendingNote, QStringLiteral("R$ 130.00 pendente"));
        QCOMPARE(ana.commission, QStringLiteral("R$ 150.00"));
        QCOMPARE(ana.fee, QStringLiteral("R$ 15.00"));
        QVERIFY(ana.pendingDot && ana.paidDot);
        // Carla: commissions only, all paid.
        const TotalsEmployeeModel::Face& carla = r.screen->cards().face(cardOf(r.screen, 9));
        // A kind without a line for the employee shows the none mark, which keeps "has no fee"
        // apart from a fee of zero.
        QCOMPARE(carla.fee, TotalsEmployeeModel::none);
        QVERIFY(carla.pendingNote.isEmpty());
        QVERIFY(!carla.pendingDot && carla.paidDot);
        // Davi: service fee only, all pending.
        const TotalsEmployeeModel::Face& davi = r.screen->cards().face(cardOf(r.screen, 10));
        QCOMPARE(davi.commission, TotalsEmployeeModel::none);
        QVERIFY(davi.pendingDot && !davi.paidDot);
        // The theme is part of the picture's name, so the light and dark rows do not overwrite
        // each other.
        QVERIFY(Screenshot::saveAtRest(
            r.nav.host(), QStringLiteral("totals_report_%1").arg(dark ? "dark" : "light")));
        QVERIFY(r.settle());
    }

    void aPeriodWithoutRecords_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    // Both summaries empty: zeros in the header and the empty state, whose link opens the sheet.
    void aPeriodWithoutRecords() {
        QFETCH(bool, dark);
        applyTheme(dark);
        // The assignment is chained: both summaries answer empty. One empty summary alone would
        // still leave the other's employees on cards.
        Opened r([](World& w) { w.commissionSummary.empty = w.feeSummary.empty = true; });
        QVERIFY(r.screen);
        QCOMPARE(heroFigures(r.screen), (QStringList{"R$ 0.00", "R$ 0.00", "R$ 0.00", "0"}));
        QVERIFY(r.screen->emptyState()->isVisible());
        // The list has to be hidden, not just without rows, because the empty state takes its
        // place.
        QVERIFY(!r.screen->list()->isVisible());
        QVERIFY(!child<QLabel>(r.screen, "totalsSection")->isVisible());
        QCOMPARE(child<QLabel>(r.screen, "totalsEmpty")->text(),
                 QStringLiteral("Nenhum registro no período"));
        // The underline is what makes this push button look like a link.
        QVERIFY(child<QPushButton>(r.screen, "totalsChangePeriod")->font().underline());
        QVERIFY(Screenshot::saveAtRest(
            r.nav.host(), QStringLiteral("totals_report_empty_%1").arg(dark ? "dark" : "light")));
        QTest::mouseClick(child<QPushButton>(r.screen, "totalsChangePeriod"), Qt::LeftButton);
        // The result of the wait is not looked at; the check after it is what turns a sheet that
        // never opened into a failure.
        EventLoop::waitUntil([&r] { return r.nav.top<DateRangePickerSheet>() != nullptr; }, 60'000);
        QVERIFY(r.nav.top<DateRangePickerSheet>());
        QTest::mouseClick(child<QPushButton>(r.nav.top<DateRangePickerSheet>(), "periodCancel"),
                          Qt::LeftButton);
        QTRY_VERIFY(!r.nav.top<DateRangePickerSheet>());
        QVERIFY(r.settle());
    }

    void aKindThatFails_data() {
        QTest::addColumn<bool>("commissionFails");
        QTest::addColumn<bool>("feeFails");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("hero");
        // Fee lines only: Bruno, Ana and Davi make 78.00, of which 53.00 is pending and 25.00
        // paid. Ana's 15.00 now ranks her after Bruno, and she goes by the fee line's "Ana L."
        // because the commission line that gives her full name is gone.
        QTest::newRow("the commissions fail")
            << true << false << QStringList{"Bruno", "Ana L.", "Davi"}
            << QStringList{"R$ 78.00", "R$ 53.00", "R$ 25.00", "3"};
        // Commission lines only: Ana's 150.00 and Carla's 25.50 make 175.50. Added to the fee row
        // above, this gives the full header: 175.50 + 78.00 = 253.50 in total, 120.00 + 53.00 =
        // 173.00 to receive and 55.50 + 25.00 = 80.50 paid. The employees are 2 + 3 - 1 = 4, as
        // Ana is in both.
        QTest::newRow("the service fees fail")
            << false << true << QStringList{"Ana Maria Lima", "Carla Souza"}
            << QStringList{"R$ 175.50", "R$ 120.00", "R$ 55.50", "2"};
        QTest::newRow("both fail")
            << true << true << QStringList{} << QStringList{"R$ 0.00", "R$ 0.00", "R$ 0.00", "0"};
    }
    // A failed kind counts as empty: the other shows alone, with "—" in the failed kind's tiles;
    // with both failed nothing is listed and the export has nothing to say.
    void aKindThatFails() {
        QFETCH(bool, commissionFails);
        QFETCH(bool, feeFails);
        QFETCH(QStringList, names);
        QFETCH(QStringList, hero);
        Opened r([&](World& w) {
            w.commissionSummary.fails = commissionFails;
            w.feeSummary.fails = feeFails;
        });
        QVERIFY(r.screen);
        QCOMPARE(namesOf(r.screen), names);
        QCOMPARE(heroFigures(r.screen), hero);
        // With both kinds failed there are no rows and the loop checks nothing; the comparison of
        // the names has already covered that case.
        for (int row = 0; row < r.screen->cards().rowCount(); ++row) {
            const TotalsEmployeeModel::Face& face = r.screen->cards().face(row);
            if (commissionFails) QCOMPARE(face.commission, TotalsEmployeeModel::none);
            if (feeFails) QCOMPARE(face.fee, TotalsEmployeeModel::none);
        }
        QCOMPARE(r.screen->emptyState()->isVisible(), names.isEmpty());
        if (names.isEmpty()) {
            // Only the row with both kinds failed gets here. The export button still opens its
            // menu, and the refusal comes after a format is picked.
            QTest::mouseClick(child<QToolButton>(r.screen, "reportExportButton"), Qt::LeftButton);
            EventLoop::waitUntil([&r] { return shown(r.nav, "exportPdfEntry") != nullptr; },
                                 60'000);
            QVERIFY(shown(r.nav, "exportPdfEntry"));
            QTest::mouseClick(shown(r.nav, "exportPdfEntry"), Qt::LeftButton);
            // Polls until the message has arrived; first() below needs a list that is not empty.
            QTRY_COMPARE(r.world.w.snackbars().app.size(), 1);
            QCOMPARE(r.world.w.snackbars().app.first().title, QStringLiteral("Sem dados"));
            QCOMPARE(r.world.w.snackbars().app.first().message,
                     QStringLiteral("Não há registros no período."));
            // The export has to stop before a file name is asked for.
            QVERIFY(r.world.w.saveFileDialog().asked.isEmpty());
        }
        QVERIFY(r.settle());
    }

    void thePeriodSheet_data() {
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("last month") << true;
        QTest::newRow("cancelled") << false;
    }
    // The chip opens the sheet with no date basis; a confirmed period asks both kinds again, a
    // cancelled sheet asks nothing. The next opening starts on the month so far again.
    void thePeriodSheet() {
        QFETCH(bool, confirmed);
        Opened r;
        QVERIFY(r.screen);
        QTest::mouseClick(child<QPushButton>(r.screen, "totalsPeriod"), Qt::LeftButton);
        EventLoop::waitUntil([&r] { return r.nav.top<DateRangePickerSheet>() != nullptr; }, 60'000);
        DateRangePickerSheet* sheet = r.nav.top<DateRangePickerSheet>();
        QVERIFY(sheet);
        // The sheet can also carry a date basis; this report passes none, so the sheet must hold
        // no value.
        QVERIFY(!sheet->basis());
        if (confirmed) {
            // With the clock on 15 March 2025, last month runs from 1 to 28 February, 2025 not
            // being a leap year.
            QTest::mouseClick(child<QAbstractButton>(sheet, "periodPreset_mesPassado"),
                              Qt::LeftButton);
            QTest::mouseClick(child<QPushButton>(sheet, "periodConfirm"), Qt::LeftButton);
            for (const QString& path :
                 {AppConstants::commissionsSummaryUri, AppConstants::serviceFeesSummaryUri}) {
                // Two requests per path: one from the opening and one from the confirmed period.
                QTRY_COMPARE(r.world.asked(path).size(), 2);
                QCOMPARE(r.world.lastQuery(path),
                         QStringLiteral("date_from=2025-02-01&date_to=2025-02-28"));
            }
            QTRY_COMPARE(child<ReportPeriodChip>(r.screen, "totalsPeriod")->periodText(),
                         QStringLiteral("01/02/25 – 28/02/25"));
        } else {
            QTest::mouseClick(child<QPushButton>(sheet, "periodCancel"), Qt::LeftButton);
            QTRY_VERIFY(!r.nav.top<DateRangePickerSheet>());
            QCOMPARE(child<ReportPeriodChip>(r.screen, "totalsPeriod")->periodText(),
                     QStringLiteral("01/03/25 – 15/03/25"));
        }
        // The reload of the confirmed period ends before the screen is left, so its requests are
        // not mixed up with those of the second opening.
        QTRY_VERIFY(!r.screen->isLoading());
        QTest::mouseClick(child<QToolButton>(r.screen, "backButton"), Qt::LeftButton);
        QTRY_VERIFY(r.nav.top<TaxReportHubScreen>());
        QTest::mouseClick(r.nav.top<TaxReportHubScreen>()->cards().at(totalsCard), Qt::LeftButton);
        QTRY_VERIFY(r.nav.top<TotalsReportScreen>());
        // Had the first visit's period been kept, a confirmed row would start on 1 February here.
        QCOMPARE(r.nav.top<TotalsReportScreen>()->controller().dateFrom(),
                 QDateTime(QDate(2025, 3, 1), QTime(0, 0)));
        // The first opening, the period confirmed there, and the second opening on the month.
        for (const QString& path :
             {AppConstants::commissionsSummaryUri, AppConstants::serviceFeesSummaryUri}) {
            QTRY_COMPARE(r.world.asked(path).size(), confirmed ? 3 : 2);
            QCOMPARE(r.world.lastQuery(path), monthQuery);
        }
        QVERIFY(r.settle());
        // Counted again after settling, so that a reload arriving late is noticed too.
        QCOMPARE(r.world.asked(AppConstants::commissionsSummaryUri).size(), confirmed ? 3 : 2);
    }

    // A tap on a card opens that employee's records of the period shown.
    void aCardOpensTheEmployeesDetail() {
        Opened r;
        QVERIFY(r.screen);
        // The row is looked up by employee id, so the tap does not depend on where the sorting
        // puts her.
        QVERIFY(clickCard(r.screen->list(), cardOf(r.screen, 7)));
        EventLoop::waitUntil([&r] { return r.nav.top<TotalsDetailScreen>() != nullptr; }, 60'000);
        TotalsDetailScreen* detail = r.nav.top<TotalsDetailScreen>();
        QVERIFY(detail);
        QCOMPARE(child<QLabel>(detail, "appBarTitle")->text(), QStringLiteral("Ana Maria Lima"));
        QCOMPARE(detail->controller().employeeId(), qint64(7));
        // Compared with the report's own controller rather than with fixed dates: the detail must
        // take over the period shown.
        QCOMPARE(detail->controller().dateFrom(), r.screen->controller().dateFrom());
        QCOMPARE(detail->controller().dateTo(), r.screen->controller().dateTo());
        // The detail asks the two record lists, not the summaries, with the same month and the
        // employee's id added at the end.
        for (const QString& path : {AppConstants::commissionsUri, AppConstants::serviceFeesUri})
            QTRY_COMPARE(r.world.lastQuery(path), monthQuery + QStringLiteral("&employee_id=7"));
        QVERIFY(r.settle());
    }

    void theExportFromTheBar_data() {
        QTest::addColumn<bool>("pdf");
        QTest::addColumn<QString>("name");
        // The names are plain literals; QtTest stores them as QString, which is what the column
        // and QFETCH expect.
        QTest::newRow("sheet") << false << "resumo_20250315_1830.xlsx";
        QTest::newRow("PDF") << true << "resumo_20250315_1830.pdf";
    }
    // The share button offers the two formats; the one chosen is offered under its timed name.
    void theExportFromTheBar() {
        QFETCH(bool, pdf);
        QFETCH(QString, name);
        Opened r;
        QVERIFY(r.screen);
        QCOMPARE(child<QToolButton>(r.screen, "reportExportButton")->toolTip(),
                 QStringLiteral("Exportar"));
        // Compared as a whole list, so a second save dialog would fail as well as a wrong name.
        // The name carries the clock's time, 15 March 2025 at 18:30.
        QCOMPARE(exportFromTheBar(r, pdf), QStringList{name});
        // The exporting flag has to fall again once the file is saved.
        QTRY_VERIFY(!r.screen->isExporting());
        QVERIFY(r.world.w.snackbars().app.isEmpty());
        QVERIFY(r.settle());
    }
};

}  // namespace TotalsReportScreenTest

// The test class is declared in a source file, so the moc output included after this line is
// needed for its slots to be found and linked.
QTEST_MAIN(TotalsReportScreenTest::TestTotalsReportScreen)
#include "tst_totals_report_screen.moc"
