// The reports' period sheet and the print-job report, each to the finished picture: opening the
// sheet on a range with its basis toggle, turning one month, and the report of 2,000 jobs shown
// from their records (every card's texts worked out, the list laid out, the cards on screen
// painted).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>

#include <memory>

#include "bench_main.h"
#include "features/reports/screens/commission/widgets/date_range_month_pager.h"
#include "features/reports/screens/commission/widgets/date_range_picker_sheet.h"
#include "features/reports/screens/print_job/print_job_report_screen.h"
#include "screen_bench_environment.h"
#include "support/program_assets.h"
#include "support/task_runner.h"
#include "util/json.h"

namespace {

const QSize windowSize(1366, 768);

DateRangePickerOptions orderReportOptions() {
    DateRangePickerOptions options;
    options.accentColor = QColor::fromRgba(0xFF283593);
    options.initialDateBasis = DateBasis::lancamento;
    return options;
}

void paint(QWidget& widget, QPixmap& canvas) {
    widget.render(&canvas);
}

void BM_PeriodSheetOpened(benchmark::State& state) {
    QPixmap canvas(windowSize.width(),
                   int(windowSize.height() * DateRangePickerSheet::heightShare));
    const QDate today = QDate::currentDate();
    for (auto _ : state) {
        DateRangePickerSheet sheet(today.addDays(-20), today, orderReportOptions());
        sheet.resize(canvas.size());
        paint(sheet, canvas);
    }
}
BENCHMARK(BM_PeriodSheetOpened)->Unit(benchmark::kMillisecond);

// One chevron's turn without its easing: the new month and the bottom bar drawn.
void BM_PeriodSheetMonthTurned(benchmark::State& state) {
    QPixmap canvas(windowSize.width(),
                   int(windowSize.height() * DateRangePickerSheet::heightShare));
    const QDate today = QDate::currentDate();
    DateRangePickerSheet sheet(today.addDays(-20), today, orderReportOptions());
    sheet.resize(canvas.size());
    paint(sheet, canvas);
    const int last = sheet.selection().maxPage();
    int page = last;
    for (auto _ : state) {
        page = page == last ? last - 1 : last;
        sheet.pager()->animateTo(page, 0);
        paint(sheet, canvas);
    }
}
BENCHMARK(BM_PeriodSheetMonthTurned)->Unit(benchmark::kMillisecond);

QList<PrintJobReportModel> jobs(int count) {
    static const char* const statuses[] = {"pending", "claimed", "done", "failed"};
    static const char* const types[] = {"order", "table_order", "caixa_fechamento"};
    QList<PrintJobReportModel> out;
    for (int i = 0; i < count; ++i) {
        Json row{{"id", i + 1},
                 {"created_at", "2026-03-18T09:05:00"},
                 {"job_type", types[i % 3]},
                 {"status", statuses[i % 4]},
                 {"creator_name", "Ana Souza"}};
        if (i % 2) row["device_name"] = "Caixa 2";
        if (i % 4 == 3) row["error_message"] = "A impressora não respondeu em 10 s.";
        out.append(PrintJobReportModel::fromJson(row));
    }
    return out;
}

void BM_PrintJobReportShown(benchmark::State& state) {
    const QList<PrintJobReportModel> rows = jobs(int(state.range(0)));
    PrintJobReportDependencies deps;
    deps.loadJobs = [&rows](QDate, QDate) -> QCoro::Task<QList<PrintJobReportModel>> {
        co_return rows;
    };
    PrintJobReportScreen screen(deps);
    screen.resize(windowSize);
    QPixmap canvas(windowSize);
    paint(screen, canvas);
    for (auto _ : state) {
        awaitTask(ended(screen.reload()));
        paint(screen, canvas);
    }
    state.counters["jobs"] = double(screen.jobs().size());
}
BENCHMARK(BM_PrintJobReportShown)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    ScreenBenchEnvironment environment(argc, argv);
    ProgramAssets::load();
    return runBenchmarks(argc, argv);
}
