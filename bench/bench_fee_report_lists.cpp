// The commission and service-fee reports at a busy month's size, each to the finished picture:
// the report opened on a summary of 80 employees (the screen built, the summary asked of the
// double, every card's texts worked out, laid out and painted), one employee's detail opened on
// 3,000 records, a page of scrolling through each list, and both exports of the 80 lines from the
// held summary to the saved file.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPixmap>
#include <QScrollBar>
#include <QTemporaryDir>

#include <memory>

#include "bench_main.h"
#include "common/widgets/entity_grid_view.h"
#include "features/commission/controllers/commission_controller.h"
#include "features/reports/helpers/staff_earning_entries.h"
#include "features/reports/helpers/staff_earning_export.h"
#include "features/reports/helpers/staff_earning_look.h"
#include "features/reports/screens/staff_earning/staff_earning_detail_screen.h"
#include "features/reports/screens/staff_earning/staff_earning_report_screen.h"
#include "features/reports/widgets/staff_earning_line_cards.h"
#include "features/service_fee/controllers/service_fee_controller.h"
#include "fee_records_answer.h"
#include "helper/get_di.h"
#include "screen_bench_environment.h"
#include "support/api_fixture.h"
#include "support/fake_save_file_dialog.h"
#include "support/program_assets.h"
#include "support/recording_snackbar_sink.h"
#include "support/task_runner.h"
#include "support/temporary_folder.h"
#include "util/app_constants.h"
#include "util/json.h"

namespace {

const QSize windowSize(1366, 768);
constexpr int employees = 80;
constexpr int records = 3000;

Json summaryAnswer(const char* totalKey) {
    Json lines = Json::array();
    for (int id = 1; id <= employees; ++id)
        lines.push_back({{"employee_id", id},
                         {"employee_name", "Funcionário " + std::to_string(id)},
                         {"role_name", id % 7 ? "Garçom" : ""},
                         {"total_orders", 30 + id},
                         {"total_order_value", std::to_string(4000 + id * 13) + ".50"},
                         {"pending_amount", id % 3 ? std::to_string(100 + id) + ".25" : "0"},
                         {"paid_amount", std::to_string(200 + id) + ".75"},
                         {totalKey, std::to_string(300 + 2 * id) + ".00"}});
    return Json{
        {"totals",
         {{"pending_amount", "9000.00"}, {"paid_amount", "17000.00"}, {totalKey, "26000.00"}}},
        {"summary", lines}};
}

// Both kinds over one test back end whose summaries hold 80 lines and whose records 3,000.
struct Kinds {
    Kinds() {
        api.backend().respond("GET", AppConstants::commissionsSummaryUri,
                              ScriptedResponse::json(200, summaryAnswer("total_commission")));
        api.backend().respond("GET", AppConstants::serviceFeesSummaryUri,
                              ScriptedResponse::json(200, summaryAnswer("total_fee")));
        const Json list = feeRecordsAnswer(records);
        api.backend().respond("GET", AppConstants::commissionsUri,
                              ScriptedResponse::json(200, list));
        api.backend().respond("GET", AppConstants::serviceFeesUri,
                              ScriptedResponse::json(200, list));
    }
    ~Kinds() { api.settle(); }

    StaffEarningReport& report(bool fee) {
        return fee ? static_cast<StaffEarningReport&>(fees) : commissions;
    }
    const StaffEarningLook& look(bool fee) const {
        return fee ? StaffEarningLook::serviceFee() : StaffEarningLook::commission();
    }
    StaffEarningDetailDeps detail(bool fee) {
        StaffEarningDetailDeps deps;
        deps.controller = &report(fee);
        ServiceFeeController* feeRecords = &fees;
        CommissionController* commissionRecords = &commissions;
        deps.entries = [fee, feeRecords, commissionRecords] {
            return fee ? staffEarningEntries(feeRecords->records())
                       : staffEarningEntries(commissionRecords->records());
        };
        return deps;
    }

    ApiFixture api;
    RecordingSnackbarSink snackbars;
    CommissionRepository commissionRepository{api.client()};
    ServiceFeeRepository feeRepository{api.client()};
    CommissionController commissions{commissionRepository};
    ServiceFeeController fees{feeRepository};
};

bool waitFor(const std::function<bool()>& done) {
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < 10'000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

std::unique_ptr<StaffEarningReportScreen> openedReport(Kinds& kinds, bool fee) {
    StaffEarningReportDeps deps;
    deps.controller = &kinds.report(fee);
    auto screen = std::make_unique<StaffEarningReportScreen>(kinds.look(fee), deps);
    screen->resize(windowSize);
    StaffEarningReportScreen* shown = screen.get();
    if (!waitFor([shown] { return shown->lines().rowCount() == employees; })) return nullptr;
    return screen;
}

std::unique_ptr<StaffEarningDetailScreen> openedDetail(Kinds& kinds, bool fee) {
    auto screen = std::make_unique<StaffEarningDetailScreen>(
        kinds.look(fee), kinds.detail(fee),
        StaffEarningDetailEmployee{7, QStringLiteral("Ana Lima"), QStringLiteral("Garçom"), 120});
    screen->resize(windowSize);
    StaffEarningDetailScreen* shown = screen.get();
    if (!waitFor([shown] { return !shown->isLoading() && shown->entries().size() == records; }))
        return nullptr;
    return screen;
}

// Each turn opens the report: the screen asks for the summary and shows its 80 cards.
void BM_FeeReportOpened(benchmark::State& state) {
    Kinds kinds;
    const bool fee = state.range(0) == 1;
    QPixmap canvas(windowSize);
    for (auto _ : state) {
        std::unique_ptr<StaffEarningReportScreen> screen = openedReport(kinds, fee);
        if (!screen) {
            state.SkipWithError("the summary is not on the screen");
            break;
        }
        screen->render(&canvas);
    }
}
BENCHMARK(BM_FeeReportOpened)->ArgName("fee")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Each turn opens one employee's detail: 3,000 records asked, read, worked out and drawn.
void BM_FeeDetailOpened(benchmark::State& state) {
    Kinds kinds;
    const bool fee = state.range(0) == 1;
    QPixmap canvas(windowSize);
    for (auto _ : state) {
        std::unique_ptr<StaffEarningDetailScreen> screen = openedDetail(kinds, fee);
        if (!screen) {
            state.SkipWithError("the records are not on the screen");
            break;
        }
        screen->render(&canvas);
    }
}
BENCHMARK(BM_FeeDetailOpened)->ArgName("fee")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A page down per turn, back to the top after the end, the list's viewport painted each time.
void scrollPages(benchmark::State& state, EntityGridView& list) {
    QWidget* viewport = list.viewport();
    QPixmap target(viewport->size());
    QScrollBar* bar = list.verticalScrollBar();
    for (auto _ : state) {
        const int next = bar->value() + bar->pageStep();
        bar->setValue(next > bar->maximum() ? 0 : next);
        viewport->render(&target);
    }
    state.counters["pages"] = double(bar->maximum()) / qMax(1, bar->pageStep());
}

void BM_FeeReportScrollPage(benchmark::State& state) {
    Kinds kinds;
    std::unique_ptr<StaffEarningReportScreen> screen = openedReport(kinds, false);
    if (!screen) {
        state.SkipWithError("the summary is not on the screen");
        return;
    }
    screen->show();
    scrollPages(state, *screen->list());
}
BENCHMARK(BM_FeeReportScrollPage)->Unit(benchmark::kMillisecond);

void BM_FeeDetailScrollPage(benchmark::State& state) {
    Kinds kinds;
    std::unique_ptr<StaffEarningDetailScreen> screen = openedDetail(kinds, state.range(0) == 1);
    if (!screen) {
        state.SkipWithError("the records are not on the screen");
        return;
    }
    screen->show();
    scrollPages(state, *screen->list());
}
BENCHMARK(BM_FeeDetailScrollPage)->ArgName("fee")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The whole export of the held summary of 80 lines: the file built, written to the temporary
// folder and saved where the dialog points. Arg 1 is the PDF, 0 the spreadsheet.
void BM_FeeReportExport(benchmark::State& state) {
    Kinds kinds;
    const bool fee = state.range(0) == 1;
    const bool pdf = state.range(1) == 1;
    StaffEarningReport& report = kinds.report(fee);
    awaitTask(report.fetchSummary());
    const TemporaryFolder temporary;
    QTemporaryDir dir;
    FakeSaveFileDialog dialog;
    dialog.nextPath =
        dir.filePath(pdf ? QStringLiteral("taxas.pdf") : QStringLiteral("taxas.xlsx"));
    const Get::Lease lease = Get::lend<SaveFileDialog>(dialog);
    const StaffEarningLook* look = &kinds.look(fee);
    for (auto _ : state) {
        const bool offered = awaitTask(pdf ? StaffEarningExport::exportPdf(look, &report)
                                           : StaffEarningExport::exportExcel(look, &report));
        if (!offered) {
            state.SkipWithError("the export offered no file");
            break;
        }
    }
    state.counters["bytes"] = double(QFileInfo(*dialog.nextPath).size());
}
BENCHMARK(BM_FeeReportExport)
    ->ArgNames({"fee", "pdf"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    ScreenBenchEnvironment environment(argc, argv);
    // The assets beside the program, as it runs: they hold the fonts the PDF embeds.
    ProgramAssets::installTexts();
    AppFonts::load();
    return runBenchmarks(argc, argv);
}
