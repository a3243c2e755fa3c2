// The stock lists at a restaurant's size against the back-end double in the same process: 1,500
// levels and 5,000 movements. The first page of the levels from the request to the painted list;
// every later page of the levels, scrolled to the end one page after another, from the scroll to
// the page painted (the slowest page is reported too); a keystroke of the supplier search, and
// the picker's list of 100 suppliers drawn again when an answer comes; and the 2,000 receipts typed
// in by hand: their list's first page, and every later page to the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

#include "bench_main.h"
#include "common/widgets/entity_grid_view.h"
#include "features/stock/manual_entry_backend_double.h"
#include "features/stock/screens/manual_entries_screen.h"
#include "features/stock/screens/stock_list_body.h"
#include "features/stock/screens/stock_screen.h"
#include "features/stock/screens/suppliers_screen.h"
#include "features/stock/stock_test_support.h"
#include "features/stock/widgets/stock_search_field.h"
#include "helper/runtime/detached_task.h"
#include "screen_bench_environment.h"
#include "support/program_assets.h"
#include "support/task_runner.h"

namespace {

using namespace StockTestSupport;

StockHarness* harness = nullptr;

// Scrolls the list to its end again and again until `pages` pages of 25 are held, painting
// each page; the slowest page's milliseconds, from the scroll to the page painted, or -1 when a
// page did not come.
template <class Rows>
double scrollToTheEnd(benchmark::State& state, QWidget& screen, QAbstractScrollArea& view,
                      const Rows& rows, int pages) {
    double slowest = 0;
    QScrollBar* bar = view.verticalScrollBar();
    for (int page = 2; page <= pages; ++page) {
        QElapsedTimer one;
        one.start();
        bar->setValue(bar->maximum());
        // A page the list asked for by itself may come with this one.
        if (!runUntil([&] { return rows.rowCount() >= 25 * page; })) {
            state.SkipWithError("a page did not come");
            return -1;
        }
        screen.repaint();
        slowest = qMax(slowest, one.nsecsElapsed() / 1e6);
    }
    return slowest;
}

void BM_StockFirstPage(benchmark::State& state) {
    StockScreen screen(harness->deps());
    screen.resize(1280, 800);
    screen.show();
    if (!runUntil([&] { return screen.rows().rowCount() == 25; })) state.SkipWithError("no page");
    for (auto _ : state) {
        harness->stock->setSearch(QString());
        if (!runUntil([&] {
                return !harness->stock->isLoading() && harness->stock->stockItems() &&
                       screen.rows().rowCount() == 25 &&
                       screen.body()->shown() == StockListBody::Shown::list;
            }))
            state.SkipWithError("no page");
        screen.repaint();
    }
}
BENCHMARK(BM_StockFirstPage)->Unit(benchmark::kMillisecond);

void BM_StockEveryPageToTheEnd(benchmark::State& state) {
    StockScreen screen(harness->deps());
    screen.resize(1280, 800);
    screen.show();
    double slowest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // From the top, so the reloaded first page does not sit at the end of the view.
        screen.body()->view()->verticalScrollBar()->setValue(0);
        harness->stock->setSearch(QString());
        if (!runUntil(
                [&] { return screen.rows().rowCount() == 25 && !harness->stock->isLoading(); })) {
            state.SkipWithError("no first page");
            break;
        }
        state.ResumeTiming();
        const double page =
            scrollToTheEnd(state, screen, *screen.body()->view(), screen.rows(), 60);
        if (page < 0) break;
        slowest = qMax(slowest, page);
    }
    state.counters["slowest_page_ms"] = slowest;
    state.counters["rows"] = screen.rows().rowCount();
}
BENCHMARK(BM_StockEveryPageToTheEnd)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SupplierSearchKeystroke(benchmark::State& state) {
    SuppliersScreen screen(harness->deps());
    screen.resize(1280, 800);
    screen.show();
    if (!runUntil([&] { return screen.rows().rowCount() == 100; })) state.SkipWithError("no list");
    QLineEdit* edit = screen.search()->lineEdit();
    edit->setFocus();
    int typed = 0;
    for (auto _ : state) {
        QTest::keyClick(edit, typed % 2 ? Qt::Key_Backspace : Qt::Key_A);
        QCoreApplication::processEvents();
        ++typed;
    }
}
BENCHMARK(BM_SupplierSearchKeystroke)->Unit(benchmark::kMicrosecond);

void BM_SupplierListRedrawn(benchmark::State& state) {
    SuppliersScreen screen(harness->deps());
    screen.resize(1280, 800);
    screen.show();
    if (!runUntil([&] { return screen.rows().rowCount() == 100; })) state.SkipWithError("no list");
    for (auto _ : state) {
        state.PauseTiming();
        awaitTask(ended(harness->entries->loadSuppliers()));
        state.ResumeTiming();
        // The answer's notification: the cards taken anew and painted.
        QCoreApplication::processEvents();
        screen.repaint();
    }
}
BENCHMARK(BM_SupplierListRedrawn)->Unit(benchmark::kMillisecond);

void BM_ManualEntriesFirstPage(benchmark::State& state) {
    ManualEntriesScreen screen(harness->deps(), {});
    screen.resize(1280, 800);
    screen.show();
    if (!runUntil([&] { return screen.rows().rowCount() == 25; })) state.SkipWithError("no page");
    for (auto _ : state) {
        runDetached(harness->manualEntries->loadEntries(true), QStringLiteral("bench"));
        ManualEntryController& entries = *harness->manualEntries;
        if (!runUntil([&] {
                return !entries.isLoading() && !entries.isLoadingMore() &&
                       screen.rows().rowCount() == 25 && harness->api.idle();
            }))
            state.SkipWithError("no page");
        screen.repaint();
    }
}
BENCHMARK(BM_ManualEntriesFirstPage)->Unit(benchmark::kMillisecond);

void BM_ManualEntriesEveryPageToTheEnd(benchmark::State& state) {
    ManualEntriesScreen screen(harness->deps(), {});
    screen.resize(1280, 800);
    screen.show();
    double slowest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        screen.body()->view()->verticalScrollBar()->setValue(0);
        runDetached(harness->manualEntries->loadEntries(true), QStringLiteral("bench"));
        if (!runUntil([&] { return screen.rows().rowCount() == 25 && harness->api.idle(); })) {
            state.SkipWithError("no first page");
            break;
        }
        state.ResumeTiming();
        const double page =
            scrollToTheEnd(state, screen, *screen.body()->view(), screen.rows(), 80);
        if (page < 0) break;
        slowest = qMax(slowest, page);
    }
    state.counters["slowest_page_ms"] = slowest;
    state.counters["rows"] = screen.rows().rowCount();
}
BENCHMARK(BM_ManualEntriesEveryPageToTheEnd)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    ScreenBenchEnvironment environment(argc, argv);
    ProgramAssets::load();
    StockHarness stock;
    StockBackendDouble::seedItems(*stock.state, 1500);
    StockBackendDouble::seedMovements(*stock.state, 5000);
    StockBackendDouble::seedSuppliers(*stock.state, 150);
    const std::shared_ptr<ManualEntryBackendDouble::State> entries =
        ManualEntryBackendDouble::install(stock.backend());
    ManualEntryBackendDouble::seed(*entries, 2000, QDateTime::currentDateTime());
    // All 2,000 receipts, whatever their dates.
    stock.manualEntries->setCustomFrom(std::nullopt);
    stock.manualEntries->setCustomTo(std::nullopt);
    harness = &stock;
    const int code = runBenchmarks(argc, argv);
    harness = nullptr;
    return code;
}
