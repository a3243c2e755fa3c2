// The reports' period sheet and lists, each to the finished picture: opening the sheet on a range
// with its basis toggle, turning one month, the report of 2,000 jobs shown from their records
// (every card's texts worked out, the list laid out, the cards on screen painted), the order
// report's first page of a period of 500 orders from the double to the drawn screen, and that
// period's 500 export rows written as a PDF and as a spreadsheet.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>

#include <memory>

#include "bench_main.h"
#include "features/reports/controllers/order_report_controller.h"
#include "features/reports/domain/repositories/order_report_repository.h"
#include "features/reports/helpers/order_report_export.h"
#include "features/reports/screens/commission/widgets/date_range_month_pager.h"
#include "features/reports/screens/commission/widgets/date_range_picker_sheet.h"
#include "features/reports/screens/order/order_report_screen.h"
#include "features/reports/screens/print_job/print_job_report_screen.h"
#include "helper/export/spreadsheet_workbook.h"
#include "helper/export/spreadsheet_writer.h"
#include "screen_bench_environment.h"
#include "support/api_fixture.h"
#include "support/program_assets.h"
#include "support/recording_snackbar_sink.h"
#include "support/task_runner.h"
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
    OrderReportScreenDependencies deps;
    deps.controller = &controller;
    OrderReportScreen screen(deps);
    screen.resize(windowSize);
    QPixmap canvas(windowSize);
    for (auto _ : state) {
        awaitTask(ended(controller.fetchOrders(true)));
        // The screen follows the controller in the next turn of the event loop.
        QCoreApplication::processEvents();
        paint(screen, canvas);
    }
    state.counters["cards"] = double(screen.cards().size());
    api.settle();
}
BENCHMARK(BM_OrderReportFirstPage)->Unit(benchmark::kMillisecond);

QList<OrderExportRow> exportRows() {
    QList<OrderExportRow> rows;
    for (int id = 1; id <= periodOrders; ++id) {
        Json row = orderRow(id);
        row["customer_name"] = "Cliente " + std::to_string(id);
        row["employee_name"] = "Ana Souza";
        row["items"] = "2x Pizza Calabresa, 1x Refrigerante 2L";
        row["commission_amount"] = 1.25;
        row["service_fee_amount"] = 2.5;
        rows.append(OrderExportRow::fromJson(row));
    }
    return rows;
}

void BM_OrderReportPdf(benchmark::State& state) {
    const QList<OrderExportRow> rows = exportRows();
    for (auto _ : state) {
        const QByteArray pdf =
            awaitTask(OrderReportExport::buildPdf(rows, QStringLiteral("01/03/2026 a 31/03/2026")));
        benchmark::DoNotOptimize(pdf.size());
    }
}
BENCHMARK(BM_OrderReportPdf)->Unit(benchmark::kMillisecond);

void BM_OrderReportSpreadsheet(benchmark::State& state) {
    const QList<OrderExportRow> rows = exportRows();
    for (auto _ : state) {
        const QByteArray xlsx = SpreadsheetWriter::encode(OrderReportExport::buildWorkbook(rows));
        benchmark::DoNotOptimize(xlsx.size());
    }
}
BENCHMARK(BM_OrderReportSpreadsheet)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    ScreenBenchEnvironment environment(argc, argv);
    ProgramAssets::load();
    return runBenchmarks(argc, argv);
}
