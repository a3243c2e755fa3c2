#include <QtTest>

#include <QPushButton>
#include <QToolButton>

#include "features/neighborhood_report/controllers/neighborhood_report_controller.h"
#include "features/reports/screens/commission/widgets/date_range_picker_sheet.h"
#include "features/reports/screens/fee_reports_world.h"
#include "features/reports/screens/neighborhood/neighborhood_report_screen.h"
#include "features/reports/widgets/neighborhood_cards.h"
#include "features/reports/widgets/report_figure_chip.h"
#include "features/reports/widgets/report_period_chip.h"
#include "support/screenshot.h"
#include "support/temporary_folder.h"

namespace NeighborhoodReportScreenTest {

using namespace FeeReportsWorld;
using Body = NeighborhoodReportScreen::Body;

namespace {

constexpr int neighborhoodCard = 3;
const QString& uri = AppConstants::neighborhoodReportUri;

QString figure(const QWidget* screen, const char* name) {
    const auto* chip = child<ReportFigureChip>(screen, name);
    return chip ? chip->value() : QString();
}

QStringList cardNames(const NeighborhoodReportScreen* screen) {
    QStringList names;
    for (int row = 0; row < screen->cards().rowCount(); ++row)
        names.append(screen->cards().face(row).row.neighborhood);
    return names;
}

// The neighbourhood report pushed by the hub's card and loaded.
struct Opened : OpenedReport<NeighborhoodReportScreen> {
    explicit Opened(const std::function<void(World&)>& before = {})
        : OpenedReport(
              neighborhoodCard,
              [](const NeighborhoodReportScreen& screen) { return screen.body() != Body::loading; },
              before) {}
    NeighborhoodReportController& controller() { return Get::find<NeighborhoodReportController>(); }
};

}  // namespace

// The delivery-fee report by neighbourhood as the owner reads it: the month on the launch date,
// the totals, the unmatched row listed last, the date basis chosen in the period sheet, the
// empty state and the export.
class TestNeighborhoodReportScreen final : public QObject {
    Q_OBJECT

    // The exports write their files to the temporary folder before they are saved.
    TemporaryFolder _temporary;

private Q_SLOTS:
    void cleanup() {
        applyTheme(false);
        Clock::reset();
    }

    void theReport_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void theReport() {
        QFETCH(bool, dark);
        applyTheme(dark);
        Opened r;
        QVERIFY(r.screen);
        QCOMPARE(r.world.asked(uri).size(), 1);
        QCOMPARE(r.world.lastQuery(uri), monthQuery + QStringLiteral("&date_basis=lancamento"));
        QCOMPARE(r.screen->body(), Body::lines);
        QCOMPARE(child<QLabel>(r.screen, "appBarTitle")->text(),
                 QStringLiteral("Taxas por Bairro"));
        QCOMPARE(child<ReportPeriodChip>(r.screen, "neighborhoodPeriod")->periodText(),
                 QStringLiteral("01/03/25 – 15/03/25"));
        QCOMPARE(figure(r.screen, "neighborhoodOrders"), QStringLiteral("16"));
        QCOMPARE(figure(r.screen, "neighborhoodFees"), QStringLiteral("R$ 88.00"));
        QCOMPARE(figure(r.screen, "neighborhoodTop"), QStringLiteral("Centro"));
        // Sent first, shown last.
        QCOMPARE(cardNames(r.screen), (QStringList{"Centro", "Aldeota", "Sem bairro encontrado"}));
        const NeighborhoodCardModel::Face& unmatched = r.screen->cards().face(2);
        QVERIFY(unmatched.row.isUnmatched());
        QCOMPARE(unmatched.orders, QStringLiteral("2"));
        QCOMPARE(unmatched.sold, QStringLiteral("R$ 80.00"));
        QCOMPARE(unmatched.fee, QStringLiteral("R$ 16.00"));
        QCOMPARE(r.screen->cards().face(0).sold, QStringLiteral("R$ 612.30"));
        QVERIFY(Screenshot::saveAtRest(
            r.nav.host(), QStringLiteral("neighborhood_report_%1").arg(dark ? "dark" : "light")));
        QVERIFY(r.settle());
    }

    void theDateBasisInTheSheet_data() {
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("confirmed") << true;
        QTest::newRow("cancelled") << false;
    }
    // The sheet starts on the report's basis; a basis changed and confirmed goes in the one
    // request of the new period, one changed and cancelled changes neither basis nor period.
    void theDateBasisInTheSheet() {
        QFETCH(bool, confirmed);
        Opened r;
        QVERIFY(r.screen);
        QTest::mouseClick(child<QPushButton>(r.screen, "neighborhoodPeriod"), Qt::LeftButton);
        EventLoop::waitUntil([&r] { return r.nav.top<DateRangePickerSheet>() != nullptr; }, 60'000);
        DateRangePickerSheet* sheet = r.nav.top<DateRangePickerSheet>();
        QVERIFY(sheet);
        QCOMPARE(sheet->basis(), std::optional<DateBasis>(DateBasis::lancamento));
        QTest::mouseClick(child<QPushButton>(sheet, "dateBasisFinalizacao"), Qt::LeftButton);
        QTest::mouseClick(child<QAbstractButton>(sheet, "periodPreset_mesPassado"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(sheet, confirmed ? "periodConfirm" : "periodCancel"),
                          Qt::LeftButton);
        QTRY_VERIFY(!r.nav.top<DateRangePickerSheet>());
        if (confirmed) {
            QTRY_COMPARE(r.world.asked(uri).size(), 2);
            QCOMPARE(
                r.world.lastQuery(uri),
                QStringLiteral("date_from=2025-02-01&date_to=2025-02-28&date_basis=finalizacao"));
            QTRY_COMPARE(child<ReportPeriodChip>(r.screen, "neighborhoodPeriod")->periodText(),
                         QStringLiteral("01/02/25 – 28/02/25"));
            QCOMPARE(r.controller().dateBasis(), DateBasis::finalizacao);
            QVERIFY(r.settle());
        } else {
            QCOMPARE(child<ReportPeriodChip>(r.screen, "neighborhoodPeriod")->periodText(),
                     QStringLiteral("01/03/25 – 15/03/25"));
            QVERIFY(r.settle());
            QCOMPARE(r.world.asked(uri).size(), 1);
            QCOMPARE(r.controller().dateBasis(), DateBasis::lancamento);
            QCOMPARE(r.controller().dateFromStr(), QStringLiteral("2025-03-01"));
        }
    }

    // The period and basis outlive the screen: the next opening asks for them again.
    void aSecondOpeningAsksForTheKeptPeriod() {
        Opened r;
        QVERIFY(r.screen);
        r.controller().setDateBasis(DateBasis::finalizacao);
        r.controller().setDateRange(QDateTime(QDate(2025, 1, 1), QTime(0, 0)),
                                    QDateTime(QDate(2025, 1, 31), QTime(0, 0)));
        QTRY_COMPARE(r.world.asked(uri).size(), 2);
        // The lines may still be the first period's: an opening while January's request is in
        // flight joins it instead of asking again.
        QTRY_VERIFY(!r.controller().isLoading());
        QTRY_COMPARE(r.screen->body(), Body::lines);
        QTest::mouseClick(child<QToolButton>(r.screen, "backButton"), Qt::LeftButton);
        QTRY_VERIFY(r.nav.top<TaxReportHubScreen>());
        // The tap goes through the window: while the way back still zooms, the transition's
        // picture lies over the hub and takes it.
        QWidget* card = r.nav.top<TaxReportHubScreen>()->cards().at(neighborhoodCard);
        QTRY_VERIFY(EventLoop::animationsStopped(r.nav.host()));
        // A finished transition's picture goes at the next deferred deletion, not at once.
        QTRY_VERIFY(!r.nav.host().findChild<QWidget*>(QStringLiteral("routeTransition")));
        QTRY_VERIFY(card->isVisible() && !card->rect().isEmpty());
        QTest::mouseClick(card, Qt::LeftButton);
        QTRY_COMPARE(r.world.asked(uri).size(), 3);
        QCOMPARE(r.world.lastQuery(uri),
                 QStringLiteral("date_from=2025-01-01&date_to=2025-01-31&date_basis=finalizacao"));
        QTRY_VERIFY(r.nav.top<NeighborhoodReportScreen>());
        QCOMPARE(
            child<ReportPeriodChip>(r.nav.top<NeighborhoodReportScreen>(), "neighborhoodPeriod")
                ->periodText(),
            QStringLiteral("01/01/25 – 31/01/25"));
        QVERIFY(r.settle());
    }

    void nothingToShow_data() {
        QTest::addColumn<bool>("fails");
        QTest::newRow("no rows") << false;
        QTest::newRow("a failed request") << true;
    }
    // No rows and a failed request alike show the empty state, with no message.
    void nothingToShow() {
        QFETCH(bool, fails);
        Opened r([&](World& w) {
            w.neighborhoods.fails = fails;
            w.neighborhoods.empty = !fails;
        });
        QVERIFY(r.screen);
        QCOMPARE(r.screen->body(), Body::empty);
        QCOMPARE(child<QLabel>(r.screen, "neighborhoodEmpty")->text(),
                 QStringLiteral("Nenhum pedido delivery no período"));
        QCOMPARE(child<QLabel>(r.screen, "neighborhoodEmptyHint")->text(),
                 QStringLiteral("Altere o período selecionado"));
        QVERIFY(r.world.w.snackbars().app.isEmpty());
        QCOMPARE(r.controller().response().has_value(), !fails);
        QVERIFY(r.settle());
    }

    // Without a top neighbourhood the chip shows a dash.
    void noTopNeighborhood() {
        Opened r([](World& w) {
            w.w.backend().respond("GET", uri, ScriptedResponse::json(200, [] {
                                      Json answer = neighborhoodAnswer();
                                      answer["top_neighborhood"] = nullptr;
                                      return answer;
                                  }()));
        });
        QVERIFY(r.screen);
        QCOMPARE(figure(r.screen, "neighborhoodTop"), QStringLiteral("—"));
        QVERIFY(r.settle());
    }

    void theExportFromTheBar_data() {
        QTest::addColumn<bool>("pdf");
        QTest::addColumn<QString>("name");
        QTest::newRow("sheet") << false << "taxas_bairro_20250315_1830.xlsx";
        QTest::newRow("PDF") << true << "taxas_bairro_20250315_1830.pdf";
    }
    void theExportFromTheBar() {
        QFETCH(bool, pdf);
        QFETCH(QString, name);
        Opened r;
        QVERIFY(r.screen);
        QCOMPARE(child<QToolButton>(r.screen, "reportExportButton")->toolTip(),
                 QStringLiteral("Exportar"));
        QCOMPARE(exportFromTheBar(r, pdf), QStringList{name});
        QTRY_VERIFY(!r.screen->isExporting());
        QVERIFY(r.world.w.snackbars().app.isEmpty());
        QVERIFY(r.settle());
    }
};

}  // namespace NeighborhoodReportScreenTest

QTEST_MAIN(NeighborhoodReportScreenTest::TestNeighborhoodReportScreen)
#include "tst_neighborhood_report_screen.moc"
