// The expense report and the authorisation log, each to the finished picture: the expense
// report's first page out of the double's 3,000 rows to the drawn screen, the whole filter's
// export of those rows as a PDF and as a spreadsheet to the saved file, the log of 2,000 entries
// shown from their records, and a change of its person or action filter with the list drawn
// again.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPixmap>
#include <QTemporaryDir>

#include <memory>

#include "bench_main.h"
#include "common/widgets/entity_grid_view.h"
#include "features/caixa/domain/repositories/caixa_report_repository.h"
#include "features/expense/controllers/despesa_report_controller.h"
#include "features/expense/domain/repositories/despesa_report_repository.h"
#include "features/expense/expense_backend_double.h"
#include "features/expense/helpers/despesa_report_export.h"
#include "features/expense/screens/expense_screen.h"
#include "features/expense/widgets/despesa_item_list.h"
#include "features/reports/screens/access_log/access_authorization_report_screen.h"
#include "helper/get_di.h"
#include "screen_bench_environment.h"
#include "support/api_fixture.h"
#include "support/fake_save_file_dialog.h"
#include "support/program_assets.h"
#include "support/recording_snackbar_sink.h"
#include "support/task_runner.h"
#include "support/temporary_folder.h"
#include "theme/app_fonts.h"
#include "util/json.h"

namespace {

const QSize windowSize(1366, 768);
constexpr int expenseRows = 3000;
constexpr int logEntries = 2000;

void paint(QWidget& widget, QPixmap& canvas) {
    widget.render(&canvas);
}

// The double's expenses of a busy quarter, and the report's data over them.
struct ExpenseReport {
    ExpenseReport()
        : state(ExpenseBackendDouble::install(api.backend())),
          repository(api.client()),
          caixaReports(api.client()),
          controller(repository, caixaReports, QDateTime::currentDateTime()) {
        ExpenseBackendDouble::fill(*state, expenseRows, QDateTime::currentDateTime(), 1);
    }

    ApiFixture api;
    RecordingSnackbarSink snackbars;
    std::shared_ptr<ExpenseBackendDouble::State> state;
    DespesaReportRepository repository;
    CaixaReportRepository caixaReports;
    DespesaReportController controller;
};

// Each turn opens the report: the screen asks for page 1 of the 3,000 rows, the double filters
// and totals them, and the screen shows the page as cards.
void BM_ExpenseReportFirstPage(benchmark::State& state) {
    ExpenseReport report;
    ExpenseScreenDeps deps;
    deps.controller = &report.controller;
    QPixmap canvas(windowSize);
    int cards = 0;
    for (auto _ : state) {
        ExpenseScreen screen(deps);
        screen.resize(windowSize);
        QElapsedTimer waited;
        waited.start();
        while ((report.controller.isLoading() ||
                screen.listModel()->rowCount() != DespesaReportRepository::pageSize) &&
               waited.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        paint(screen, canvas);
        cards = screen.listModel()->rowCount();
        if (cards != DespesaReportRepository::pageSize) {
            state.SkipWithError("the first page is not on the screen");
            break;
        }
    }
    state.counters["cards"] = double(cards);
    report.api.settle();
}
BENCHMARK(BM_ExpenseReportFirstPage)->Unit(benchmark::kMillisecond);

// The whole filter's export: the 3,000 rows read from the double, the file built, written to
// the temporary folder and saved where the dialog points. Arg 1 is the PDF, 0 the spreadsheet.
void BM_ExpenseReportExport(benchmark::State& state) {
    ExpenseReport report;
    awaitTask(ended(report.controller.fetchDespesas(true)));
    const TemporaryFolder temporary;
    QTemporaryDir dir;
    FakeSaveFileDialog dialog;
    const bool pdf = state.range(0) == 1;
    dialog.nextPath =
        dir.filePath(pdf ? QStringLiteral("despesas.pdf") : QStringLiteral("despesas.xlsx"));
    const Get::Lease lease = Get::lend<SaveFileDialog>(dialog);
    for (auto _ : state) {
        const bool offered = awaitTask(pdf ? DespesaReportExport::exportPdf(&report.controller)
                                           : DespesaReportExport::exportExcel(&report.controller));
        if (!offered) {
            state.SkipWithError("the export offered no file");
            break;
        }
    }
    state.counters["bytes"] = double(QFileInfo(*dialog.nextPath).size());
    report.api.settle();
}
BENCHMARK(BM_ExpenseReportExport)->ArgName("pdf")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Two months of a busy restaurant's authorisations, as the log reads them.
QList<AccessAuthorizationModel> logOf(int count) {
    static const char* const actions[] = {"cancel_items",    "reopen_table",   "reprint_conferencia",
                                          "reprint_comanda", "transfer_order", "group_tables"};
    static const char* const people[] = {"Maria Souza", "João Pereira", "Ana Lima",
                                         "Carlos Dias", "Bruno Alves"};
    QList<AccessAuthorizationModel> out;
    const QDateTime now = QDateTime::currentDateTime();
    for (int i = 0; i < count; ++i) {
        Json entry{{"id", i + 1},
                   {"action_key", actions[i % 6]},
                   {"authorizer_type", "employee"},
                   {"authorizer_id", 1 + i % 3},
                   {"authorizer_name", people[i % 3]},
                   {"created_at", now.addSecs(-qint64(i) * 2500).toUTC().toString(Qt::ISODate)
                                      .toStdString()}};
        if (i % 4) entry["requester_name"] = people[2 + i % 3];
        out.append(AccessAuthorizationModel::fromJson(entry));
    }
    return out;
}

AccessAuthorizationReportDeps logDeps(const QList<AccessAuthorizationModel>& rows) {
    AccessAuthorizationReportDeps deps;
    deps.loadAuthorizations = [&rows](QString, QString)
        -> QCoro::Task<QList<AccessAuthorizationModel>> { co_return rows; };
    return deps;
}

// The period loaded again: every entry's texts worked out, the filters' lists built, the list
// laid out and the cards on screen painted.
void BM_AuthorizationLogShown(benchmark::State& state) {
    const QList<AccessAuthorizationModel> rows = logOf(int(state.range(0)));
    AccessAuthorizationReportScreen screen(logDeps(rows));
    screen.resize(windowSize);
    QPixmap canvas(windowSize);
    paint(screen, canvas);
    for (auto _ : state) {
        awaitTask(ended(screen.reload()));
        paint(screen, canvas);
    }
    state.counters["entries"] = double(screen.loadedRows().size());
}
BENCHMARK(BM_AuthorizationLogShown)->Arg(logEntries)->Unit(benchmark::kMillisecond);

// A person chosen, then an action, then both let go, in turn: the entries that pass found again
// among the 2,000 and the list drawn.
void BM_AuthorizationLogFilterChanged(benchmark::State& state) {
    const QList<AccessAuthorizationModel> rows = logOf(int(state.range(0)));
    AccessAuthorizationReportScreen screen(logDeps(rows));
    screen.resize(windowSize);
    awaitTask(ended(screen.reload()));
    QPixmap canvas(windowSize);
    paint(screen, canvas);
    int turn = 0;
    for (auto _ : state) {
        switch (turn++ % 3) {
        case 0: screen.choosePerson(QStringLiteral("Ana Lima")); break;
        case 1: screen.chooseAction(QStringLiteral("cancel_items")); break;
        default:
            screen.choosePerson(std::nullopt);
            screen.chooseAction(std::nullopt);
        }
        paint(screen, canvas);
    }
    state.counters["shown"] = double(screen.list()->rowCount());
}
BENCHMARK(BM_AuthorizationLogFilterChanged)->Arg(logEntries)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    ScreenBenchEnvironment environment(argc, argv);
    // The assets beside the program, as it runs: they hold the fonts the PDF embeds.
    ProgramAssets::installTexts();
    AppFonts::load();
    return runBenchmarks(argc, argv);
}
