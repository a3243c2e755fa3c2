// The print point form's items tab on a catalogue of 1,200 products, on the screen: one keystroke
// of its search (the list's rows built again from the filtered catalogue and the screen redrawn)
// and "Selecionar todos" over the whole listed catalogue (every tick changed and the rows on
// screen redrawn). The form's tests count what each of these builds and paints; this is how long
// it takes.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>

#include <optional>

#include "bench_main.h"
#include "features/printer/screens/print_point_form_screen.h"
#include "features/printer/screens/print_point_screen_fixture.h"
#include "features/printer/screens/print_points_screen.h"
#include "screen_bench_environment.h"
#include "support/event_loop.h"
#include "support/program_assets.h"
#include "support/task_runner.h"

namespace {

struct ItemsTab {
    PrintPointScreenFixture fixture;
    std::optional<StartedTask<void>> shown;
    PrintPointFormScreen* form = nullptr;
    QLineEdit* search = nullptr;
    QAbstractButton* selectListed = nullptr;

    ItemsTab() {
        awaitTask(ended(fixture.restaurant().loadAllProducts(true)));
        shown.emplace(startTask(PrintPointsScreen::showForm(fixture.deps(), std::nullopt)));
        (void)EventLoop::waitUntil([this] {
            return fixture.categories().categoryList().has_value() &&
                   (form = fixture.printer->hosted.top<PrintPointFormScreen>()) != nullptr;
        });
        if (!form) return;
        form->showTab(PrintPointFormScreen::Tab::items);
        EventLoop::runQueued();
        search = form->findChild<QLineEdit*>(QStringLiteral("printPointSearch"));
        selectListed = form->findChild<QAbstractButton*>(QStringLiteral("printPointSelectListed"));
    }
    bool ready() const { return search && selectListed && form->selectedItems().empty(); }
};

ItemsTab* tab = nullptr;

// One keystroke: the query as a person types it, from the letter before.
void BM_PrintPointSearchKeystroke(benchmark::State& state) {
    if (!tab->ready()) return state.SkipWithError("the items tab did not open");
    for (auto _ : state) {
        state.PauseTiming();
        tab->search->setText(QStringLiteral("pi"));
        QCoreApplication::processEvents();
        state.ResumeTiming();
        tab->search->setText(QStringLiteral("piz"));
        QCoreApplication::processEvents();
    }
    // Past the loop nothing is timed any more.
    tab->search->setText(QString());
    QCoreApplication::processEvents();
}
BENCHMARK(BM_PrintPointSearchKeystroke)->Unit(benchmark::kMillisecond);

// "Selecionar todos" over the 1,200 listed products; they are unticked again outside the timing.
void BM_PrintPointSelectAll(benchmark::State& state) {
    if (!tab->ready()) return state.SkipWithError("the items tab did not open");
    for (auto _ : state) {
        tab->selectListed->click();
        QCoreApplication::processEvents();
        state.PauseTiming();
        const bool everyRow = tab->form->selectedItems().size() == 1200;
        tab->selectListed->click();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        if (!everyRow) return state.SkipWithError("not every row ticked");
    }
}
BENCHMARK(BM_PrintPointSelectAll)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    ScreenBenchEnvironment environment(argc, argv);
    ProgramAssets::load();
    int code = 0;
    {
        ItemsTab opened;
        tab = &opened;
        code = runBenchmarks(argc, argv);
        tab = nullptr;
    }
    return code;
}
