// The memory a tour of the program leaves behind. The owner signs in against the standalone
// double (1,200 products, hundreds of orders) and opens every item of the bottom bar and every
// entry of the menu, each one from the board and back to it, the product list scrolled to its end
// on the way as a person looking for a product does. The program's resident memory is read at the
// board before the tour, after each screen and back at the board at the end; what every screen
// leaves is printed, and the counters give the board's, the largest and the last. The tour is
// taken twice: what the first leaves and the second does not add is what the program keeps once
// (its catalogue, its fonts, the libraries loaded on first use), what the second adds again is
// what a screen fails to give back. One pass: the figures are memory, not times.
#include <benchmark/benchmark.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFile>
#include <QPixmapCache>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QToolButton>

#include <malloc.h>

#include <cstdio>
#include <cstdlib>

#include "bench_main.h"
#include "common/widgets/navigator_host_widget.h"
#include "e2e/e2e_helpers.h"
#include "features/menu/helpers/main_menu.h"
#include "helper/navigation/navigation.h"
#include "support/double_program.h"
#include "util/free_memory.h"

namespace {

constexpr int walkRestMs = 60'000;

qint64 statusKb(const QByteArray& field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(field.size()).trimmed().split(' ').first().toLongLong();
    return -1;
}

qint64 residentKb() {
    return statusKb("VmRSS:");
}

// Where the resident memory is: the blocks the program holds from the allocator, the pages of
// files (its own binary and the libraries) and the anonymous pages (the heap with its free
// blocks, the toolkit's pictures, the threads' stacks).
struct MemorySplit {
    qint64 heapInUseKb = 0;
    qint64 fileKb = 0;
    qint64 anonKb = 0;

    static MemorySplit now() {
        MemorySplit split;
        const struct mallinfo2 info = mallinfo2();
        split.heapInUseKb = static_cast<qint64>((info.uordblks + info.hblkhd) / 1024);
        split.fileKb = statusKb("RssFile:");
        split.anonKb = statusKb("RssAnon:");
        return split;
    }
};

// The resident memory once the window has come to rest and what it queued has run, as the
// program stands between two things a person does.
qint64 settledKb(MyApp& window) {
    E2e::restsWithin(window, walkRestMs);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QThreadPool::globalInstance()->waitForDone();
    return residentKb();
}

QWidget* topView(MyApp& window) {
    auto* host = window.findChild<NavigatorHostWidget*>();
    return host ? host->topView() : nullptr;
}

void backToTheBoard(MyApp& window) {
    for (int guard = 0; guard < 6 && Navigation::depth() > 1; ++guard) {
        E2e::restsWithin(window, walkRestMs);
        QWidget* top = topView(window);
        QToolButton* arrow =
            top ? E2e::visible<QToolButton>(*top, QStringLiteral("backButton")) : nullptr;
        const int depth = Navigation::depth();
        if (arrow)
            QTest::mouseClick(arrow, Qt::LeftButton);
        else
            Navigation::back();
        E2e::holdsWithin([depth] { return Navigation::depth() < depth; }, walkRestMs);
    }
}

// Every scrolled list of the screen taken to its end, a page at a time, the pictures of each
// page fetched before the next.
void scrollEveryList(MyApp& window) {
    QWidget* top = topView(window);
    if (!top) return;
    for (QAbstractScrollArea* area : top->findChildren<QAbstractScrollArea*>()) {
        if (!area->isVisible()) continue;
        QScrollBar* bar = area->verticalScrollBar();
        for (int at = 0; at <= bar->maximum() && bar->pageStep() > 0; at += bar->pageStep()) {
            bar->setValue(at);
            E2e::restsWithin(window, walkRestMs);
        }
    }
}

QStringList menuTitles(QWidget& window) {
    QStringList titles;
    for (MenuButtonWidget* entry : window.findChildren<MenuButtonWidget*>()) {
        const MenuModel& menu = entry->menu();
        if (entry->isVisible() && MainMenu::tapOf(menu) == MenuTap::open) titles.append(menu.title);
    }
    return titles;
}

// For a heap profiler, which lists the blocks still held when a program ends: the walk ends the
// process at once after the screen named in QUELLIX_WALK_END_AFTER ("board" for before the tour),
// with everything the program holds at that moment still held.
void endHereFor(const QString& what) {
    if (qEnvironmentVariable("QUELLIX_WALK_END_AFTER") != what) return;
    std::fflush(stderr);
    std::_Exit(0);
}

struct Walk {
    qint64 boardKb = 0;
    qint64 largestKb = 0;
    QString largestAfter;
    qint64 endKb = 0;
    qint64 endTrimmedKb = 0;
    qint64 boardTrimmedKb = 0;
    qint64 secondEndKb = 0;
    qint64 secondEndTrimmedKb = 0;
    qint64 withoutPictureCacheKb = 0;

    MemorySplit boardSplit;

    void note(const QString& what, qint64 kb) {
        const MemorySplit split = MemorySplit::now();
        std::fprintf(stderr,
                     "walk: after %-40s %8lld kB (%+lld kB on the board's: heap in use %+lld, "
                     "files %+lld, anonymous %+lld)\n",
                     qPrintable(what), static_cast<long long>(kb),
                     static_cast<long long>(kb - boardKb),
                     static_cast<long long>(split.heapInUseKb - boardSplit.heapInUseKb),
                     static_cast<long long>(split.fileKb - boardSplit.fileKb),
                     static_cast<long long>(split.anonKb - boardSplit.anonKb));
        endHereFor(what);
        if (kb > largestKb) {
            largestKb = kb;
            largestAfter = what;
        }
    }
};

void walkTheBar(MyApp& window, Walk& walk) {
    const QStringList items{QStringLiteral("navSlot0"), QStringLiteral("navSlot1"),
                            QStringLiteral("restaurantButton"), QStringLiteral("navSlot2")};
    for (const QString& name : items) {
        QWidget* item = E2e::visible<QWidget>(window, name);
        if (!item) continue;
        QTest::mouseClick(item, Qt::LeftButton);
        E2e::restsWithin(window, walkRestMs);
        scrollEveryList(window);
        backToTheBoard(window);
        if (QWidget* home = E2e::visible<QWidget>(window, QStringLiteral("navSlot0")))
            QTest::mouseClick(home, Qt::LeftButton);
        walk.note(name, settledKb(window));
    }
}

void walkTheMenu(MyApp& window, Walk& walk) {
    QWidget* menuButton = E2e::visible<QWidget>(window, QStringLiteral("navMenu"));
    if (!menuButton) return;
    QTest::mouseClick(menuButton, Qt::LeftButton);
    E2e::restsWithin(window, walkRestMs);
    const QStringList titles = menuTitles(window);
    backToTheBoard(window);
    for (const QString& title : titles) {
        QTest::mouseClick(E2e::visible<QWidget>(window, QStringLiteral("navMenu")), Qt::LeftButton);
        if (!E2e::holdsWithin([&] { return E2e::menuEntry(window, title) != nullptr; }, walkRestMs))
            continue;
        E2e::restsWithin(window, walkRestMs);
        QTest::mouseClick(E2e::menuEntry(window, title), Qt::LeftButton);
        E2e::restsWithin(window, walkRestMs);
        scrollEveryList(window);
        backToTheBoard(window);
        walk.note(title, settledKb(window));
    }
}

void BM_ScreenWalkMemory(benchmark::State& state) {
    QTemporaryDir home;
    E2e::useHome(home.path());
    DoubleProgram backend;
    backend.setStartTime(QDateTime());
    if (!backend.start()) return state.SkipWithError("the double did not start");
    qputenv("QUELLIX_BASE_URL", backend.baseUrl().toUtf8());
    std::unique_ptr<MyApp> window = E2e::startProgram(home.path());
    if (!window || !E2e::signInAsOwner(*window, walkRestMs))
        return state.SkipWithError("the owner could not sign in");
    Walk walk;
    for (auto _ : state) {
        walk.boardKb = settledKb(*window);
        walk.boardSplit = MemorySplit::now();
        endHereFor(QStringLiteral("board"));
        malloc_trim(0);
        walk.boardTrimmedKb = residentKb();
        walk.largestKb = walk.boardKb;
        walkTheBar(*window, walk);
        walkTheMenu(*window, walk);
        walk.endKb = settledKb(*window);
        malloc_trim(0);
        walk.endTrimmedKb = residentKb();
        std::fprintf(stderr, "walk: the second tour\n");
        walkTheBar(*window, walk);
        walkTheMenu(*window, walk);
        walk.secondEndKb = settledKb(*window);
        malloc_trim(0);
        walk.secondEndTrimmedKb = residentKb();
        // How much of what stays is the toolkit's cache of drawn pictures (the board's cards,
        // the record cards' bases), which it ages out by its own budget.
        QPixmapCache::clear();
        malloc_trim(0);
        walk.withoutPictureCacheKb = residentKb();
    }
    state.counters["boardKb"] = double(walk.boardKb);
    state.counters["largestKb"] = double(walk.largestKb);
    state.counters["endKb"] = double(walk.endKb);
    state.counters["endOverBoardKb"] = double(walk.endKb - walk.boardKb);
    state.counters["trimmedEndOverBoardKb"] = double(walk.endTrimmedKb - walk.boardTrimmedKb);
    state.counters["pictureCacheKb"] = double(walk.secondEndTrimmedKb - walk.withoutPictureCacheKb);
    state.counters["secondTourAddedKb"] = double(walk.secondEndKb - walk.endKb);
    state.counters["trimmedSecondTourAddedKb"] =
        double(walk.secondEndTrimmedKb - walk.endTrimmedKb);
    std::fprintf(stderr, "walk: largest after %s\n", qPrintable(walk.largestAfter));
    E2e::closeProgram(*window, walkRestMs);
    window.reset();
}
BENCHMARK(BM_ScreenWalkMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The allocator set as the program's main sets it.
    mergeFreedBlocksAtOnce();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return benchMain<QApplication>(argc, argv);
}
