// The overall fee summary and the neighbourhood report at a busy month's size: the merge of two
// summaries of 300 lines each, the neighbourhood report opened on 400 rows (the screen built, the
// answer asked of the double, every card's texts worked out, laid out and painted), and an
// employee's detail opened on 3,000 commissions and 3,000 service fees and its tabs switched.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QTabBar>

#include <memory>

#include "bench_main.h"
#include "features/commission/domain/repositories/commission_repository.h"
#include "features/neighborhood_report/controllers/neighborhood_report_controller.h"
#include "features/neighborhood_report/domain/repositories/neighborhood_report_repository.h"
#include "features/reports/controllers/totals_detail_controller.h"
#include "features/reports/helpers/employee_totals.h"
#include "features/reports/screens/neighborhood/neighborhood_report_screen.h"
#include "features/reports/screens/totals/totals_detail_screen.h"
#include "features/reports/widgets/neighborhood_cards.h"
#include "features/reports/widgets/totals_record_cards.h"
#include "features/service_fee/domain/repositories/service_fee_repository.h"
#include "fee_records_answer.h"
#include "screen_bench_environment.h"
#include "support/api_fixture.h"
#include "support/program_assets.h"
#include "theme/app_fonts.h"
#include "util/app_constants.h"
#include "util/json.h"

namespace {

const QSize windowSize(1366, 768);
constexpr int summaryLines = 300;
constexpr int neighborhoods = 400;
constexpr int records = 3000;
const QDateTime monthStart(QDate(2025, 3, 1), QTime(0, 0));
const QDateTime monthEnd(QDate(2025, 3, 15), QTime(18, 30));

// 300 lines; the fee summary starts a hundred ids later, so 200 employees are in both.
StaffEarningSummaryResponse summaryOf(const char* totalKey, int firstId) {
    Json lines = Json::array();
    for (int id = firstId; id < firstId + summaryLines; ++id)
        lines.push_back({{"employee_id", id},
                         {"employee_name", "Funcionário " + std::to_string(id)},
                         {"role_name", id % 7 ? "Garçom" : ""},
                         {"pending_amount", std::to_string(100 + id % 97) + ".25"},
                         {"paid_amount", std::to_string(200 + id % 89) + ".75"},
                         {totalKey, "1.00"}});
    return StaffEarningSummaryResponse::fromJson(Json{{"summary", lines}}, totalKey);
}

Json neighborhoodAnswer() {
    Json rows = Json::array();
    for (int i = 0; i < neighborhoods; ++i) {
        Json row{{"total_orders", 3 + i % 40},
                 {"total_order_value", std::to_string(500 + i) + ".40"},
                 {"total_delivery_fee", i % 2 ? Json(7.5 + i) : Json(std::to_string(8 + i))}};
        // One row in fifty matched no registered neighbourhood.
        row["neighborhood"] = i % 50 == 7 ? Json(nullptr) : Json("Bairro " + std::to_string(i));
        rows.push_back(row);
    }
    return Json{{"totals",
                 {{"total_orders", 9000},
                  {"total_order_value", "250000.00"},
                  {"total_delivery_fee", "12000.00"}}},
                {"summary", rows},
                {"top_neighborhood", "Bairro 39"}};
}

// One test back end answering the neighbourhood report with 400 rows and an employee's records
// with 3,000 of each kind.
struct Reports {
    Reports() {
        api.backend().respond("GET", AppConstants::neighborhoodReportUri,
                              ScriptedResponse::json(200, neighborhoodAnswer()));
        const Json list = feeRecordsAnswer(records);
        api.backend().respond("GET", AppConstants::commissionsUri,
                              ScriptedResponse::json(200, list));
        api.backend().respond("GET", AppConstants::serviceFeesUri,
                              ScriptedResponse::json(200, list));
    }
    ~Reports() { api.settle(); }

    ApiFixture api;
    CommissionRepository commissions{api.client()};
    ServiceFeeRepository fees{api.client()};
    NeighborhoodReportRepository neighborhoodRepository{api.client()};
    NeighborhoodReportController neighborhood{neighborhoodRepository, monthEnd};
};

bool waitFor(const std::function<bool()>& done) {
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < 10'000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

// Each turn merges the two summaries into one line per employee, sorted by grand total.
void BM_TotalsMerge(benchmark::State& state) {
    const std::optional<StaffEarningSummaryResponse> commission = summaryOf("total_commission", 1);
    const std::optional<StaffEarningSummaryResponse> fee = summaryOf("total_fee", 101);
    for (auto _ : state) {
        QList<EmployeeTotals> lines = mergeEmployeeTotals(commission, fee);
        benchmark::DoNotOptimize(lines);
        if (lines.size() != 400) {
            state.SkipWithError("the merge lost employees");
            break;
        }
    }
}
BENCHMARK(BM_TotalsMerge)->Unit(benchmark::kMicrosecond);

// Each turn opens the neighbourhood report: the screen asks for the answer and shows its 400
// cards, the unmatched ones last.
void BM_NeighborhoodReportOpened(benchmark::State& state) {
    Reports reports;
    QPixmap canvas(windowSize);
    for (auto _ : state) {
        NeighborhoodReportDeps deps;
        deps.controller = &reports.neighborhood;
        auto screen = std::make_unique<NeighborhoodReportScreen>(deps);
        screen->resize(windowSize);
        NeighborhoodReportScreen* shown = screen.get();
        if (!waitFor([shown] {
                return shown->body() == NeighborhoodReportScreen::Body::lines &&
                       shown->cards().rowCount() == neighborhoods;
            })) {
            state.SkipWithError("the report is not on the screen");
            break;
        }
        screen->render(&canvas);
    }
}
BENCHMARK(BM_NeighborhoodReportOpened)->Unit(benchmark::kMillisecond);

std::unique_ptr<TotalsDetailScreen> openedDetail(Reports& reports) {
    auto* controller =
        new TotalsDetailController(reports.commissions, reports.fees, 7, monthStart, monthEnd);
    auto screen = std::make_unique<TotalsDetailScreen>(
        controller, TotalsDetailEmployee{QStringLiteral("Ana Lima"), QStringLiteral("Garçom")});
    screen->resize(windowSize);
    TotalsDetailScreen* shown = screen.get();
    if (!waitFor([shown] {
            return !shown->isLoading() &&
                   shown->records(TotalsDetailScreen::commissionsTab).rowCount() == records &&
                   shown->records(TotalsDetailScreen::feesTab).rowCount() == records;
        }))
        return nullptr;
    return screen;
}

// Each turn opens the detail on both lists of 3,000, draws the commissions' tab, switches to the
// service fees' tab and draws it.
void BM_TotalsDetailOpenedAndSwitched(benchmark::State& state) {
    Reports reports;
    QPixmap canvas(windowSize);
    for (auto _ : state) {
        std::unique_ptr<TotalsDetailScreen> screen = openedDetail(reports);
        if (!screen) {
            state.SkipWithError("the records are not on the screen");
            break;
        }
        screen->render(&canvas);
        screen->tabs()->setCurrentIndex(TotalsDetailScreen::feesTab);
        screen->render(&canvas);
    }
}
BENCHMARK(BM_TotalsDetailOpenedAndSwitched)->Unit(benchmark::kMillisecond);

// The detail held open, each turn switching to the other tab and drawing the screen.
void BM_TotalsDetailTabSwitch(benchmark::State& state) {
    Reports reports;
    std::unique_ptr<TotalsDetailScreen> screen = openedDetail(reports);
    if (!screen) {
        state.SkipWithError("the records are not on the screen");
        return;
    }
    screen->show();
    QPixmap canvas(windowSize);
    for (auto _ : state) {
        QTabBar* tabs = screen->tabs();
        tabs->setCurrentIndex(1 - tabs->currentIndex());
        screen->render(&canvas);
    }
}
BENCHMARK(BM_TotalsDetailTabSwitch)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    ScreenBenchEnvironment environment(argc, argv);
    ProgramAssets::installTexts();
    AppFonts::load();
    return runBenchmarks(argc, argv);
}
