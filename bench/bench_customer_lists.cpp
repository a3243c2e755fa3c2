// The customer register's list at a real restaurant's size: 2,000 regulars in the book, the
// search box typed into, each keystroke asking the double (on the same thread) for the first
// page of the text, reading it and drawing its cards. The screen's test counts what a
// keystroke rebuilds; this is how long it takes.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <memory>

#include "bench_main.h"
#include "common/widgets/entity_grid_view.h"
#include "features/crediario/crediario_test_support.h"
#include "features/customer_register/screens/customer_screen.h"
#include "screen_bench_environment.h"
#include "support/event_loop.h"
#include "support/program_assets.h"

namespace {

using CrediarioTestSupport::CrediarioHarness;

struct Register {
    CrediarioHarness harness;
    std::unique_ptr<CustomerScreen> screen;

    Register() {
        CrediarioBackendDouble::seed(*harness.state, 2000);
        screen = std::make_unique<CustomerScreen>(*harness.controller);
        screen->resize(1366, 768);
        screen->show();
        (void)EventLoop::waitUntil([this] { return rows() == 20; });
    }
    int rows() const { return screen && screen->cards() ? screen->cards()->rowCount() : 0; }
    // The page of the text in the box is on the screen, painted.
    bool shows(int rebuildsBefore) const {
        return screen->rebuilds() > rebuildsBefore && !harness.controller->isLoading() &&
               screen->cards() != nullptr;
    }
};

Register* book = nullptr;

// One keystroke: a letter added to "Ana " or taken away again, turn about.
void BM_CustomerSearchKeystroke(benchmark::State& state) {
    if (!book->screen->cards()) return state.SkipWithError("the register did not open");
    QLineEdit* search = book->screen->searchField();
    search->setFocus();
    // Each run starts from the same text, whatever the one before left.
    search->clear();
    QTest::keyClicks(search, QStringLiteral("Ana "));
    (void)EventLoop::waitUntil([] { return !book->harness.controller->isLoading(); });
    bool add = true;
    for (auto _ : state) {
        const int before = book->screen->rebuilds();
        if (add)
            QTest::keyClick(search, Qt::Key_S);
        else
            QTest::keyClick(search, Qt::Key_Backspace);
        add = !add;
        if (!EventLoop::waitUntil([before] { return book->shows(before); }))
            return state.SkipWithError("the page did not come");
        book->screen->repaint();
        state.PauseTiming();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CustomerSearchKeystroke)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    ScreenBenchEnvironment environment(argc, argv);
    ProgramAssets::load();
    int code = 0;
    {
        Register opened;
        book = &opened;
        code = runBenchmarks(argc, argv);
        book = nullptr;
    }
    return code;
}
