// The stock entry against the back-end double in the same process, with a menu of 1,500 foods.
// A purchase invoice of 200 lines: from its preview held by the controller to the import tab
// shown and painted with its first lines (each line's product choice over the one list of the
// menu); and to every one of the 200 cards made, a few in each turn of the event loop, with the
// slowest of those turns. The product choice of a line: from the tap that opens it to its list
// of the 1,500 foods shown and painted.
#include <benchmark/benchmark.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

#include "bench_main.h"
#include "features/stock/controllers/stock_entry_controller.h"
#include "features/stock/stock_entry_backend_double.h"
#include "features/stock/stock_test_support.h"
#include "features/stock/widgets/fiscal_import_line_card.h"
#include "features/stock/widgets/stock_entry_import_tab.h"
#include "features/stock/widgets/stock_product_choice_box.h"
#include "screen_bench_environment.h"
#include "support/program_assets.h"
#include "support/task_runner.h"

namespace {

using namespace StockTestSupport;

constexpr int invoiceLines = 200;
constexpr int menuFoods = 1500;

StockHarness* harness = nullptr;

void BM_PreviewOf200InvoiceLinesShown(benchmark::State& state) {
    StockEntryController& entries = *harness->entries;
    if (!entries.preview() || entries.preview()->items.size() != invoiceLines ||
        entries.products().value_or(QList<StockItem>()).size() != menuFoods)
        state.SkipWithError("no preview");
    qsizetype cards = 0;
    for (auto _ : state) {
        auto* tab = new StockEntryImportTab(entries, {});
        tab->resize(900, 760);
        tab->show();
        QCoreApplication::processEvents();
        tab->repaint();
        state.PauseTiming();
        cards = tab->cards().size();
        delete tab;
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["cards"] = double(cards);
}
BENCHMARK(BM_PreviewOf200InvoiceLinesShown)->Unit(benchmark::kMillisecond);

void BM_PreviewOf200InvoiceLinesAllMade(benchmark::State& state) {
    StockEntryController& entries = *harness->entries;
    qint64 slowestTurnUs = 0;
    int turns = 0;
    for (auto _ : state) {
        auto* tab = new StockEntryImportTab(entries, {});
        tab->resize(900, 760);
        tab->show();
        QCoreApplication::processEvents();
        turns = 0;
        while (!tab->allCardsMade()) {
            QElapsedTimer turn;
            turn.start();
            QCoreApplication::processEvents();
            slowestTurnUs = std::max(slowestTurnUs, turn.nsecsElapsed() / 1000);
            ++turns;
        }
        tab->repaint();
        state.PauseTiming();
        delete tab;
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["turns"] = turns;
    state.counters["slowest_turn_ms"] = double(slowestTurnUs) / 1000.0;
}
BENCHMARK(BM_PreviewOf200InvoiceLinesAllMade)->Unit(benchmark::kMillisecond);

void BM_ProductChoiceOf1500FoodsOpened(benchmark::State& state) {
    StockEntryImportTab tab(*harness->entries, {});
    tab.resize(900, 760);
    tab.show();
    QCoreApplication::processEvents();
    if (tab.cards().isEmpty()) state.SkipWithError("no lines");
    int opened = 0;
    int offered = 0;
    for (auto _ : state) {
        QComboBox* box = tab.cards().at(opened % 8)->productChoice()->box();
        box->showPopup();
        QCoreApplication::processEvents();
        box->view()->window()->repaint();
        state.PauseTiming();
        offered = box->count() - 1;
        box->hidePopup();
        QCoreApplication::processEvents();
        ++opened;
        state.ResumeTiming();
    }
    state.counters["offered"] = offered;
}
BENCHMARK(BM_ProductChoiceOf1500FoodsOpened)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    ScreenBenchEnvironment environment(argc, argv);
    ProgramAssets::load();
    QTemporaryDir folder;
    int code = 1;
    {
        StockHarness stock;
        StockBackendDouble::seedItems(*stock.state, 3 * menuFoods);
        StockEntryBackendDouble::install(stock.backend(), stock.state);
        const QString path = folder.filePath(QStringLiteral("nota.xml"));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(StockEntryBackendDouble::invoiceXml(invoiceLines));
            file.close();
        }
        awaitTask(ended(stock.entries->loadProducts()));
        awaitTask(stock.entries->parseXml(path));
        harness = &stock;
        code = runBenchmarks(argc, argv);
        harness = nullptr;
    }
    return code;
}
