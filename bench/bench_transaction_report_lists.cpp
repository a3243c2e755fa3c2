// The cash transaction report over a period of 2,000 movements (counter sales paid two ways with
// change handed back, tables, deliveries, top-ups, withdrawals): the movements grouped into
// blocks, the report opened to its first page from the double to the drawn screen, a further page
// joined at the end of the whole period's list, and one step of scrolling through that list drawn.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>

#include <memory>

#include "bench_main.h"
#include "features/caixa/caixa_backend_double.h"
#include "features/caixa/controllers/caixa_report_controller.h"
#include "features/caixa/domain/repositories/caixa_report_repository.h"
#include "features/reports/helpers/transaction_blocks.h"
#include "features/reports/screens/transaction/screens/transaction_report_screen.h"
#include "features/reports/widgets/tx_block_tile.h"
#include "screen_bench_environment.h"
#include "support/api_fixture.h"
#include "support/recording_snackbar_sink.h"
#include "support/task_runner.h"

namespace {

const QSize windowSize(1366, 768);
constexpr int periodMovements = 2000;

// The period's movements, the newest added last, as the cash register books them.
void bookPeriod(CaixaBackendDouble::State& state) {
    const QDateTime start(QDate(2026, 3, 4), QTime(10, 0));
    int n = 0;
    int step = 0;
    // One time for all the movements of a sale, as the register books them together.
    const auto add = [&](const char* tipo, const char* metodo, double valor,
                         const QString& descricao, bool sameTime = false) -> Json& {
        Json& m = CaixaBackendDouble::addMovement(state, 1 + n++ / 200, tipo, metodo, valor,
                                                  descricao);
        if (!sameTime) ++step;
        m["created_at"] = QLocale::c()
                              .toString(start.addSecs(150 * step),
                                        QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                              .toStdString();
        m["employee_name"] = "Maria Souza";
        return m;
    };
    const Json items = Json::parse(R"([{"nome":"Pizza Calabresa","quantidade":1,"subtotal":49.9},
        {"nome":"Refrigerante 2L","quantidade":2,"subtotal":28}])");
    for (int i = 0; int(state.movements.size()) < periodMovements; ++i) {
        const QString sale = QStringLiteral("Venda PDV ") + QString::number(10000 + i);
        add("venda", "dinheiro", 50, sale)["itens"] = items;
        add("venda", "pix", 27.9, sale, true)["itens"] = items;
        add("sangria", "dinheiro", 2.5, QStringLiteral("Troco de ") + sale, true);
        add("venda", "credito", 80, QStringLiteral("Mesa 4 #") + QString::number(9000 + i))
            ["order_id"] = 9000 + i;
        add("venda", "pix", 42, QStringLiteral("Delivery #") + QString::number(7000 + i))
            ["order_id"] = 7000 + i;
        add("suprimento", "dinheiro", 100, QStringLiteral("Reforço de troco"));
        add("sangria", "dinheiro", 50, QStringLiteral("Depósito bancário"));
    }
    state.movements.erase(state.movements.begin() + periodMovements, state.movements.end());
}

QList<CaixaTransacaoModel> periodRows() {
    CaixaBackendDouble::State state;
    bookPeriod(state);
    QList<CaixaTransacaoModel> rows;
    for (auto it = state.movements.rbegin(); it != state.movements.rend(); ++it)
        rows.append(CaixaTransacaoModel::fromJson(*it));
    return rows;
}

void BM_TransactionBlocksGrouped(benchmark::State& state) {
    const QList<CaixaTransacaoModel> rows = periodRows();
    qsizetype blocks = 0;
    for (auto _ : state) {
        const QList<TxBlock> grouped = TransactionBlocks::_buildBlocks(rows);
        blocks = grouped.size();
        benchmark::DoNotOptimize(grouped.constData());
    }
    state.counters["blocks"] = double(blocks);
}
BENCHMARK(BM_TransactionBlocksGrouped)->Unit(benchmark::kMillisecond);

// The report against the double's period, its orders answered at once with nothing (a tile only
// waits for its customer), the screen a window of its own.
struct Report {
    Report() : repository(api.client()), controller(repository, QDateTime::currentDateTime()) {
        state = CaixaBackendDouble::install(api.backend());
        bookPeriod(*state);
        controller.setDateRange(QDateTime(QDate(2026, 3, 1), QTime(0, 0)),
                                QDateTime(QDate(2026, 3, 31), QTime(0, 0)));
        deps.report = &controller;
        // The blocks each page count leaves on the screen, worked out before anything is timed.
        const QList<CaixaTransacaoModel> rows = periodRows();
        for (qsizetype n = CaixaReportRepository::pageSize; n <= rows.size();
             n += CaixaReportRepository::pageSize)
            blocksOfFirst.insert(n, TransactionBlocks::_buildBlocks(rows.mid(0, n)).size());
        deps.loadOrder = [](qint64) -> QCoro::Task<std::optional<OrderModel>> { co_return {}; };
    }
    // Runs the events until the screen shows the blocks of the first `rows` movements.
    bool shown(const TransactionReportScreen& screen, qsizetype rows) {
        const qsizetype blocks = blocksOfFirst.value(rows, -1);
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 60'000) {
            const bool done = !controller.isLoading() && !controller.isLoadingMore() &&
                              controller.transacoes() && controller.transacoes()->size() == rows;
            if (done && screen.blocks().size() == blocks && api.client().requestsRunning() == 0)
                return true;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        return false;
    }

    ApiFixture api;
    RecordingSnackbarSink snackbars;
    std::shared_ptr<CaixaBackendDouble::State> state;
    CaixaReportRepository repository;
    CaixaReportController controller;
    TransactionReportScreenDeps deps;
    QHash<qsizetype, qsizetype> blocksOfFirst;
};

// Each turn opens the report: the screen asks for page 1 and shows its blocks as tiles.
void BM_TransactionReportFirstPage(benchmark::State& state) {
    Report r;
    qsizetype tiles = 0;
    for (auto _ : state) {
        TransactionReportScreen screen(r.deps);
        screen.resize(windowSize);
        screen.show();
        if (!r.shown(screen, CaixaReportRepository::pageSize)) {
            state.SkipWithError("the first page is not on the screen");
            break;
        }
        // Laid out and painted as the window paints: through its backing store.
        QCoreApplication::processEvents();
        screen.repaint();
        tiles = screen.tiles().size();
    }
    state.counters["tiles"] = double(tiles);
    r.api.settle();
}
BENCHMARK(BM_TransactionReportFirstPage)->Unit(benchmark::kMillisecond);

// The period loaded page by page up to `rows` with the list scrolled to its end, as scrolling
// down the list does.
bool loadUpTo(Report& r, TransactionReportScreen& screen, qsizetype rows) {
    if (!r.shown(screen, CaixaReportRepository::pageSize)) return false;
    QScrollBar* bar = screen.list()->verticalScrollBar();
    for (qsizetype have = CaixaReportRepository::pageSize; have < rows;
         have += CaixaReportRepository::pageSize) {
        startTask(r.controller.fetchTransacoes(false));
        if (!r.shown(screen, have + CaixaReportRepository::pageSize)) return false;
        QCoreApplication::processEvents();
        bar->setValue(bar->maximum() - 150);
    }
    return !screen.tiles().isEmpty();
}

// The period's last page asked for and joined below the other 1,980 rows, the window painted.
// Each turn opens the report anew and scrolls it that far first, untimed.
void BM_TransactionReportLastPageJoined(benchmark::State& state) {
    Report r;
    qsizetype tiles = 0;
    qsizetype blocks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto screen = std::make_unique<TransactionReportScreen>(r.deps);
        screen->resize(windowSize);
        screen->show();
        if (!loadUpTo(r, *screen, periodMovements - CaixaReportRepository::pageSize)) {
            state.SkipWithError("the period did not load");
            break;
        }
        screen->repaint();
        state.ResumeTiming();
        startTask(r.controller.fetchTransacoes(false));
        if (!r.shown(*screen, periodMovements)) {
            state.SkipWithError("the last page is not on the screen");
            break;
        }
        // Laid out and painted as the window paints: through its backing store.
        QCoreApplication::processEvents();
        screen->repaint();
        state.PauseTiming();
        tiles = screen->tiles().size();
        blocks = screen->blocks().size();
        screen.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["blocks"] = double(blocks);
    state.counters["tiles"] = double(tiles);
    r.api.settle();
}
BENCHMARK(BM_TransactionReportLastPageJoined)->Iterations(5)->Unit(benchmark::kMillisecond);

// One wheel step down the whole period's list (back to the top at its end), the tiles coming
// into reach built, and the list's viewport drawn again: into a picture of its own (arg 0, as the
// other lists' benchmarks draw) or through the window's backing store, as the window paints
// (arg 1).
void BM_TransactionReportScrolled(benchmark::State& state) {
    Report r;
    TransactionReportScreen screen(r.deps);
    screen.resize(windowSize);
    screen.show();
    if (!loadUpTo(r, screen, periodMovements)) {
        state.SkipWithError("the period did not load");
        return;
    }
    screen.list()->verticalScrollBar()->setValue(0);
    QCoreApplication::processEvents();
    QWidget* viewport = screen.list()->viewport();
    QPixmap target(viewport->size());
    QScrollBar* bar = screen.list()->verticalScrollBar();
    for (auto _ : state) {
        bar->setValue(bar->value() + 120 > bar->maximum() ? 0 : bar->value() + 120);
        if (state.range(0) == 0) viewport->render(&target);
        else viewport->repaint();
    }
    state.counters["blocks"] = double(screen.blocks().size());
    state.counters["tiles"] = double(screen.tiles().size());
    r.api.settle();
}
BENCHMARK(BM_TransactionReportScrolled)
    ->ArgName("backing_store")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    ScreenBenchEnvironment environment(argc, argv);
    return runBenchmarks(argc, argv);
}
