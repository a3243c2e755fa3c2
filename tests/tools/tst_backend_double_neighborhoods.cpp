#include <QtTest>

#include <cmath>

#include "api/api_client.h"
#include "features/neighborhood_report/domain/repositories/neighborhood_report_repository.h"
#include "helper/get_di.h"
#include "support/double_program_client.h"
#include "support/task_runner.h"
#include "util/app_constants.h"
#include "util/json.h"

namespace BackendDoubleNeighborhoodsTest {

namespace {

// The double's month so far: from the first of the month to the tests' fixed moment.
const QString monthStart = QStringLiteral("2024-05-01");
const QString monthEnd = QStringLiteral("2024-05-10");

bool sameMoney(double a, double b) {
    return std::abs(a - b) < 0.005;
}

}  // namespace

// The standalone double's delivery-fee report by neighbourhood, spoken to by the program's own
// repository: a month of delivery orders over 25 neighbourhoods and an unmatched share, summed
// for the period and the date basis asked.
class TestBackendDoubleNeighborhoods : public QObject {
    Q_OBJECT

    DoubleProgramClient _session;
    std::unique_ptr<NeighborhoodReportRepository> _repository;

    std::optional<NeighborhoodReportResponse> report(DateBasis basis, const QString& from,
                                                     const QString& to) {
        return awaitTask(_repository->getSummary(basis, from, to));
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(_session.start(), qPrintable(_session.error()));
        _repository = std::make_unique<NeighborhoodReportRepository>(_session.client());
    }

    void cleanupTestCase() {
        _repository.reset();
        _session.stop();
        Get::reset();
    }

    // The month: every neighbourhood and the unmatched row, whose figures add up to the totals,
    // and the top neighbourhood the one of most orders.
    void theMonth() {
        const std::optional<NeighborhoodReportResponse> month =
            report(DateBasis::lancamento, monthStart, monthEnd);
        QVERIFY(month);
        QCOMPARE(month->summary.size(), 26);
        QCOMPARE(month->summary.at(5).isUnmatched(), true);
        qint64 orders = 0;
        double sold = 0;
        double fees = 0;
        qint64 most = 0;
        int unmatched = 0;
        for (const NeighborhoodReportSummary& row : month->summary) {
            QVERIFY(row.totalOrders > 0);
            QVERIFY(row.totalOrderValue > 0);
            QVERIFY(row.totalDeliveryFee > 0);
            orders += row.totalOrders;
            sold += row.totalOrderValue;
            fees += row.totalDeliveryFee;
            if (row.isUnmatched()) {
                ++unmatched;
                continue;
            }
            if (row.totalOrders > most) most = row.totalOrders;
        }
        QCOMPARE(unmatched, 1);
        QCOMPARE(month->totalOrders, orders);
        QVERIFY(std::abs(month->totalOrderValue - sold) < 0.05);
        QVERIFY(sameMoney(month->totalDeliveryFee, fees));
        QVERIFY(month->topNeighborhood);
        bool topHasMost = false;
        for (const NeighborhoodReportSummary& row : month->summary)
            if (row.neighborhood == *month->topNeighborhood) topHasMost = row.totalOrders == most;
        QVERIFY(topHasMost);
    }

    // The answer mixes numbers and numeric texts, and names the unmatched row with null.
    void theAnswerAsSent() {
        const Response answer = awaitTask(_session.client().getData(
            AppConstants::neighborhoodReportUri + QStringLiteral("?date_from=") + monthStart +
            QStringLiteral("&date_to=") + monthEnd + QStringLiteral("&date_basis=lancamento")));
        QVERIFY(answer.hasStatus(200));
        int texts = 0;
        int numbers = 0;
        int unnamed = 0;
        for (const Json& row : answer.body.at("summary")) {
            for (const char* key : {"total_order_value", "total_delivery_fee"}) {
                if (row.at(key).is_string()) ++texts;
                if (row.at(key).is_number()) ++numbers;
            }
            if (row.at("neighborhood").is_null()) ++unnamed;
        }
        QVERIFY(texts > 0);
        QVERIFY(numbers > 0);
        QCOMPARE(unnamed, 1);
        QVERIFY(answer.body.at("totals").at("total_order_value").is_string());
    }

    // Orders finished the day after they came: the same day by either date differs.
    void theDateBasis() {
        const std::optional<NeighborhoodReportResponse> placed =
            report(DateBasis::lancamento, monthStart, monthStart);
        const std::optional<NeighborhoodReportResponse> finished =
            report(DateBasis::finalizacao, monthStart, monthStart);
        QVERIFY(placed && finished);
        QVERIFY(placed->totalOrders > 0);
        QVERIFY(finished->totalOrders > 0);
        QVERIFY(placed->totalOrders != finished->totalOrders);
        // A day holds less than the month.
        QVERIFY(placed->totalOrders <
                report(DateBasis::lancamento, monthStart, monthEnd)->totalOrders);
    }

    // A period before the month holds nothing.
    void anEmptyPeriod() {
        const std::optional<NeighborhoodReportResponse> none = report(
            DateBasis::lancamento, QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31"));
        QVERIFY(none);
        QVERIFY(none->summary.isEmpty());
        QCOMPARE(none->totalOrders, qint64(0));
        QVERIFY(!none->topNeighborhood);
    }
};

}  // namespace BackendDoubleNeighborhoodsTest

QTEST_MAIN(BackendDoubleNeighborhoodsTest::TestBackendDoubleNeighborhoods)
#include "tst_backend_double_neighborhoods.moc"
