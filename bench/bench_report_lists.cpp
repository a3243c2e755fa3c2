// The reports' period sheet and lists, each to the finished picture: opening the sheet on a range
// with its basis toggle, turning one month, the report of 2,000 jobs shown from their records
// (every card's texts worked out, the list laid out, the cards on screen painted), the order
// report's first page of a period of 500 orders from the double to the drawn screen, and that
// period's export as a PDF and as a spreadsheet, from the double's 500 rows to the saved file.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFileInfo>
#include <QPixmap>
#include <QTemporaryDir>

#include <memory>

#include "bench_main.h"
#include "features/reports/controllers/order_report_controller.h"
#include "features/reports/domain/repositories/order_report_repository.h"
#include "features/reports/helpers/order_report_export.h"
#include "features/reports/screens/commission/widgets/date_range_month_pager.h"
#include "features/reports/screens/commission/widgets/date_range_picker_sheet.h"
#include "features/reports/screens/order/order_report_screen.h"
#include "features/reports/screens/print_job/print_job_report_screen.h"
#include "helper/get_di.h"
#include "screen_bench_environment.h"
#include "support/api_fixture.h"
#include "support/event_loop.h"
#include "support/fake_save_file_dialog.h"
#include "support/program_assets.h"
#include "support/recording_snackbar_sink.h"
#include "support/task_runner.h"
#include "support/temporary_folder.h"
#include "theme/app_fonts.h"
#include "util/app_constants.h"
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
    PrintJobReportDeps deps;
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

constexpr int periodOrders = 500;

Json orderRow(int id) {
    Json row{{"order_id", id},
             {"order_amount", 12.5 + id},
             {"order_status", id % 3 ? "delivered" : "pending"},
             {"payment_status", "paid"},
             {"created_at", "2026-03-18 12:30"},
             {"payment_bucket_label", "PIX"}};
    if (id % 2) {
        row["order_type"] = "pos";
        row["table_number"] = id % 40;
    } else {
        row["order_type"] = "delivery";
        row["is_guest"] = id % 4 == 0;
    }
    return row;
}

void BM_OrderReportFirstPage(benchmark::State& state) {
    ApiFixture api;
    RecordingSnackbarSink snackbars;
    Json orders = Json::array();
    for (int id = 1; id <= OrderReportRepository::pageSize; ++id) orders.push_back(orderRow(id));
    api.backend().respond("GET", AppConstants::orderReportUri,
                          ScriptedResponse::json(200, Json{{"total_size", periodOrders},
                                                           {"mesa_count", 250},
                                                           {"delivery_count", 250},
                                                           {"orders", orders}}));
    OrderReportRepository repository(api.client());
    OrderReportController controller(repository, QDateTime::currentDateTime());
    OrderReportScreenDeps deps;
    deps.controller = &controller;
    QPixmap canvas(windowSize);
    qsizetype cards = 0;
    // Each turn opens the report: the screen asks for page 1 and shows it as cards.
    for (auto _ : state) {
        OrderReportScreen screen(deps);
        screen.resize(windowSize);
        // Woken by the answer and the rebuild it queues, with the tests' limit for a page that
        // never comes.
        (void)EventLoop::waitUntil(
            [&screen] { return screen.cards().size() == OrderReportRepository::pageSize; });
        paint(screen, canvas);
        cards = screen.cards().size();
        if (cards != OrderReportRepository::pageSize) {
            state.SkipWithError("the first page is not on the screen");
            break;
        }
    }
    state.counters["cards"] = double(cards);
    api.settle();
}
BENCHMARK(BM_OrderReportFirstPage)->Unit(benchmark::kMillisecond);

Json exportAnswer() {
    Json rows = Json::array();
    for (int id = 1; id <= periodOrders; ++id) {
        Json row = orderRow(id);
        row["customer_name"] = "Cliente " + std::to_string(id);
        row["employee_name"] = "Ana Souza";
        row["items"] = "2x Pizza Calabresa, 1x Refrigerante 2L";
        row["commission_amount"] = 1.25;
        row["service_fee_amount"] = 2.5;
        rows.push_back(row);
    }
    return Json{{"orders", rows}};
}

// The whole export of the period: its 500 rows read from the double, the file built, written to
// the temporary folder and saved where the dialog points. Arg 1 is the PDF, 0 the spreadsheet.
void BM_OrderReportExport(benchmark::State& state) {
    ApiFixture api;
    RecordingSnackbarSink snackbars;
    api.backend().respond("GET", AppConstants::orderReportExportUri,
                          ScriptedResponse::json(200, exportAnswer()));
    OrderReportRepository repository(api.client());
    OrderReportController controller(repository, QDateTime::currentDateTime());
    const TemporaryFolder temporary;
    QTemporaryDir dir;
    FakeSaveFileDialog dialog;
    const bool pdf = state.range(0) == 1;
    dialog.nextPath = dir.filePath(pdf ? QStringLiteral("pedidos.pdf") : QStringLiteral("pedidos.xlsx"));
    const Get::Lease lease = Get::lend<SaveFileDialog>(dialog);
    for (auto _ : state) {
        const bool offered = awaitTask(pdf ? OrderReportExport::exportPdf(&controller)
                                           : OrderReportExport::exportExcel(&controller));
        if (!offered) {
            const QString why = snackbars.app.isEmpty() ? QString() : snackbars.app.last().message;
            state.SkipWithError(("the export offered no file: " + why.toStdString()).c_str());
            break;
        }
    }
    state.counters["bytes"] = double(QFileInfo(*dialog.nextPath).size());
    api.settle();
}
BENCHMARK(BM_OrderReportExport)->ArgName("pdf")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    ScreenBenchEnvironment environment(argc, argv);
    // The assets beside the program, as it runs: they hold the fonts the PDF embeds.
    ProgramAssets::installTexts();
    AppFonts::load();
    return runBenchmarks(argc, argv);
}
