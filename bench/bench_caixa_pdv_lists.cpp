// The counter sale's scanner on a catalogue of 1,200 products: from the Enter that ends a scanned
// barcode to its line in the cart, with the search field cleared, the picker's cards and the cart
// panel redrawn, the product found in the loaded list (the one a reader scans all day). The cart
// is emptied between rounds outside the timing, so every round adds to a cart of the same size.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>

#include "bench_main.h"
#include "features/caixa/caixa_pdv_test_support.h"
#include "features/caixa/screens/caixa_pdv_screen.h"
#include "features/caixa/widgets/caixa_produto_picker.h"
#include "helper/get_di.h"
#include "screen_bench_environment.h"
#include "support/program_assets.h"
#include "support/recording_snackbar_sink.h"
#include "support/task_runner.h"

namespace {

using namespace CaixaPdvTestSupport;

struct Counter {
    RecordingSnackbarSink snackbars;
    PdvHarness harness{CatalogueFixture::defaultCount};
    std::unique_ptr<CaixaPdvScreen> screen;

    Counter() {
        ProgramAssets::installTexts();
        awaitTask(harness.caixa.controller->abrirCaixa(100));
        awaitTask(harness.restaurant->loadAllProducts(true));
        screen = std::make_unique<CaixaPdvScreen>(harness.deps(), false);
        screen->resize(1366, 768);
        screen->show();
        QCoreApplication::processEvents();
    }
};

Counter* counter = nullptr;

// One scan of the catalogue's last product (the loaded list searched to its end) per round; with
// `redrawn` the screens' redraw after the cart's notification is timed too.
void scanRounds(benchmark::State& state, bool redrawn) {
    CaixaController& caixa = *counter->harness.caixa.controller;
    CaixaProdutoPicker* picker = counter->screen->picker();
    const QString code = CatalogueFixture::barcodeOf(CatalogueFixture::defaultCount);
    for (auto _ : state) {
        // The reader's keystrokes filter the list as any typing does; the scan is what Enter does.
        state.PauseTiming();
        picker->searchField()->setText(code);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        picker->_onSearchSubmitted(code);
        if (redrawn) QCoreApplication::processEvents();
        state.PauseTiming();
        if (caixa.carrinho().size() != 1) state.SkipWithError("the line did not reach the cart");
        QCoreApplication::processEvents();
        caixa.limparCarrinho();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["products"] = double(counter->harness.restaurant->productList()->size());
}

// From the Enter to the line in the cart with the picker's cards and the cart panel redrawn.
void BM_ScannedBarcodeToCartLine(benchmark::State& state) {
    scanRounds(state, true);
}
BENCHMARK(BM_ScannedBarcodeToCartLine)->Unit(benchmark::kMillisecond);

// The same scan up to the line in the cart and the field cleared, before the screens redraw.
void BM_ScannedBarcodeLineOnly(benchmark::State& state) {
    scanRounds(state, false);
}
BENCHMARK(BM_ScannedBarcodeLineOnly)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    ScreenBenchEnvironment environment(argc, argv);
    ProgramAssets::load();
    Counter loaded;
    counter = &loaded;
    const int code = runBenchmarks(argc, argv);
    counter = nullptr;
    return code;
}
