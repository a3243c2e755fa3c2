// The register's and the house account's lists at a busy day's size, on the screen: the
// movements of a session with 150 counter sales (154 blocks) redrawn after a notification that
// changed nothing, one sale's tile opened and the list filtered to its withdrawals, and the house
// account's list reloaded from a book of 300 regulars (its first page of 20). The screens' tests
// count what each of these rebuilds; this is how long it takes, against the double on the same
// thread.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <memory>

#include "bench_main.h"
#include "features/caixa/caixa_test_support.h"
#include "features/caixa/screens/caixa_movimentos_screen.h"
#include "features/caixa/widgets/caixa_filtro_drawer.h"
#include "features/caixa/widgets/caixa_venda_tile.h"
#include "features/crediario/crediario_test_support.h"
#include "features/crediario/screens/crediario_screen.h"
#include "screen_bench_environment.h"
#include "support/event_loop.h"
#include "support/fake_share_sheet.h"
#include "support/program_assets.h"
#include "support/task_runner.h"

namespace {

using CaixaTestSupport::CaixaHarness;
using CrediarioTestSupport::CrediarioHarness;

struct Movements {
    CaixaHarness harness;
    FakeShareSheet share;
    std::unique_ptr<CaixaMovimentosScreen> screen;

    Movements() {
        if (!awaitTask(harness.controller->abrirCaixa(100))) return;
        CaixaTestSupport::addSales(*harness.state, *harness.controller->caixaAtivo()->id, 150);
        CaixaScreenDeps deps;
        deps.caixa = harness.controller.get();
        deps.printing = &harness.printing;
        deps.share = &share;
        screen = std::make_unique<CaixaMovimentosScreen>(deps);
        screen->resize(960, 720);
        screen->show();
        (void)EventLoop::waitUntil([this] { return tiles().size() == 151; });
    }
    QList<CaixaVendaTile*> tiles() const {
        return screen ? screen->findChildren<CaixaVendaTile*>() : QList<CaixaVendaTile*>{};
    }
};

struct Book {
    CrediarioHarness harness;
    std::unique_ptr<CrediarioScreen> screen;

    Book() {
        CrediarioBackendDouble::seed(*harness.state, 300);
        screen = std::make_unique<CrediarioScreen>(harness.deps());
        screen->resize(1000, 760);
        screen->show();
        (void)EventLoop::waitUntil([this] { return cards() == 20; });
    }
    qsizetype cards() const {
        return screen ? screen->findChildren<QWidget*>(QStringLiteral("clienteCard")).size() : 0;
    }
};

Movements* movements = nullptr;
Book* book = nullptr;

// The controller says it changed, and nothing did: the screen's redraw to the finished picture.
void BM_CaixaMovementsUnchangedNotification(benchmark::State& state) {
    if (movements->tiles().size() != 151) return state.SkipWithError("the movements did not open");
    for (auto _ : state) {
        Q_EMIT movements->harness.controller->changed();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_CaixaMovementsUnchangedNotification)->Unit(benchmark::kMillisecond);

// One sale's tile opened with its items; it is closed again outside the timing.
void BM_CaixaSaleTileOpen(benchmark::State& state) {
    if (movements->tiles().size() != 151) return state.SkipWithError("the movements did not open");
    CaixaVendaTile* tile = movements->tiles().first();
    for (auto _ : state) {
        tile->setExpandido(true);
        QCoreApplication::processEvents();
        state.PauseTiming();
        tile->setExpandido(false);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CaixaSaleTileOpen)->Unit(benchmark::kMillisecond);

// The list filtered to withdrawals (the change of each sale shown as its own card); the filter
// is cleared again outside the timing.
void BM_CaixaMovementsFilter(benchmark::State& state) {
    if (movements->tiles().size() != 151) return state.SkipWithError("the movements did not open");
    CaixaMovimentosScreen& screen = *movements->screen;
    for (auto _ : state) {
        screen.abrirFiltros();
        CaixaFiltroDrawer* drawer = screen.drawer();
        for (const char* tipo : {"venda", "suprimento"})
            drawer->alternarTipo(QString::fromLatin1(tipo));
        drawer->aplicar();
        QCoreApplication::processEvents();
        state.PauseTiming();
        screen.abrirFiltros();
        drawer->limpar();
        drawer->aplicar();
        const bool listedAgain = EventLoop::waitUntil([] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return movements->tiles().size() == 151;
        });
        state.ResumeTiming();
        if (!listedAgain) return state.SkipWithError("the whole list did not come back");
    }
}
BENCHMARK(BM_CaixaMovementsFilter)->Unit(benchmark::kMillisecond);

// The list reloaded: the first page asked of the double, read, and its twenty cards drawn.
void BM_CrediarioListReload(benchmark::State& state) {
    if (book->cards() != 20) return state.SkipWithError("the book did not open");
    for (auto _ : state) {
        awaitTask(ended(book->harness.controller->loadClientes(std::nullopt, true)));
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        state.PauseTiming();
        // The former cards go as they would on the program's own loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CrediarioListReload)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    ScreenBenchEnvironment environment(argc, argv);
    ProgramAssets::load();
    int code = 0;
    {
        Movements openedMovements;
        Book openedBook;
        movements = &openedMovements;
        book = &openedBook;
        code = runBenchmarks(argc, argv);
        movements = nullptr;
        book = nullptr;
    }
    return code;
}
