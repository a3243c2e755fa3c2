// The home board with its running orders (200, a busy evening, and ten times that): what one
// notification of the order controller (or the minute's tick) costs, from the rebuild to the
// finished picture, in both layouts; and what it costs when the cards must be built anew. Each
// notification comes 15 s after the last, as the poll does, so the elapsed times move on as they
// do on a real board. The floor is an empty list view of as many rows at the board's size.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>
#include <QTemporaryDir>

#include "bench_main.h"
#include "features/home/controllers/home_view_preference_controller.h"
#include "features/order/controllers/order_controller.h"
#include "features/order/screens/home_kanban_view.h"
#include "features/order/screens/home_screen.h"
#include "helper/get_di.h"
#include "list_view_floor.h"
#include "memory_order_service.h"
#include "screen_bench_environment.h"
#include "support/task_runner.h"
#include "util/clock.h"
#include "util/free_memory.h"
#include "util/json.h"
#include "util/preferences_store.h"

namespace {

constexpr int boardOrderCount = 200;
constexpr QSize boardSize(1280, 800);
constexpr qint64 pollMs = 15'000;

Json boardBenchOrder(qint64 id) {
    static const char* types[] = {"delivery", "take_away", "pos", "delivery"};
    static const char* statuses[] = {"pending",   "confirmed", "processing", "handover",
                                     "picked_up", "accepted",  "delivered"};
    static const char* vias[] = {"catalog_online", "ifood", "vendor_app", "ifood"};
    const int minutes = int(id % 90);
    // Orders made at any second, so that each poll moves some elapsed times to the next minute.
    const int seconds = int((id * 7) % 60);
    return Json{{"id", id},
                {"order_amount", 30.5 + double(id % 40)},
                {"payment_status", id % 3 == 0 ? "paid" : "unpaid"},
                {"order_status", statuses[id % 7]},
                {"payment_method", id % 2 == 0 ? "cash_on_delivery" : "digital_payment"},
                {"order_type", types[id % 4]},
                {"created_via", vias[id % 4]},
                {"ifood_display_id", id % 4 == 1 ? Json(std::to_string(7000 + id)) : Json()},
                {"is_guest", id % 5 == 0},
                {"created_at", QDateTime(QDate(2024, 5, 10), QTime(19, 30))
                                   .addSecs(-60 * minutes - seconds)
                                   .toString("yyyy-MM-dd HH:mm:ss")
                                   .toStdString()},
                {"pending", "2024-05-10 18:00:00"},
                {"details_count", 1 + id % 4},
                {"customer", {{"id", id}, {"f_name", "Cliente"}, {"l_name", std::to_string(id)}}},
                {"delivery_address",
                 {{"address", "Rua das Acácias, " + std::to_string(id) + " - Vila Mariana"}}}};
}

// Answers from memory at once, so the board alone is measured.
QCoro::Task<bool> boardLoaded(QCoro::Task<> task) {
    co_await std::move(task);
    co_return true;
}

struct BoardBench {
    QTemporaryDir dir;
    PreferencesStore store{dir.filePath("settings.ini")};
    MemoryOrderService service;
    std::unique_ptr<OrderController> orders;
    std::unique_ptr<HomeViewPreferenceController> viewMode;
    std::unique_ptr<HomeScreen> screen;

    BoardBench(HomeViewMode mode, int count) {
        Clock::set(QDateTime(QDate(2024, 5, 10), QTime(19, 30)));
        for (qint64 id = 1; id <= count; ++id)
            service.running.append(OrderModel::fromJson(boardBenchOrder(id)));
        orders = std::make_unique<OrderController>(service, store);
        awaitTask(boardLoaded(orders->getCurrentOrders()));
        viewMode = std::make_unique<HomeViewPreferenceController>(store);
        viewMode->setViewMode(mode);
        OrderScreenDeps deps;
        deps.orders = orders.get();
        deps.viewMode = viewMode.get();
        screen = std::make_unique<HomeScreen>(deps);
        screen->resize(boardSize);
        screen->show();
        QCoreApplication::processEvents();
    }
    ~BoardBench() { Clock::reset(); }

    // One notification's work: the rebuild, its layout, and the whole picture drawn.
    void repaint(QPixmap& target) {
        Clock::advance(pollMs);
        Q_EMIT orders->changed();
        // The screen follows its controllers one turn later: that turn's call runs here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        screen->render(&target);
        // The replaced cards go as they would between two frames.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

void boardSizes(benchmark::internal::Benchmark* bench) {
    bench->ArgName("orders")->Arg(boardOrderCount)->Arg(10 * boardOrderCount);
}

// The floor: the bare toolkit's list of as many rows drawn again at the board's size.
void BM_BoardFloorRepaint(benchmark::State& state) {
    ListViewFloor floor(int(state.range(0)), boardSize);
    QPixmap target(boardSize);
    floor.repaint(target);
    for (auto _ : state) {
        floor.view().viewport()->update();
        floor.repaint(target);
    }
}
BENCHMARK(BM_BoardFloorRepaint)->Apply(boardSizes)->Unit(benchmark::kMillisecond);

void BM_StandardBoardRepaint(benchmark::State& state) {
    BoardBench bench(HomeViewMode::standard, int(state.range(0)));
    QPixmap target(bench.screen->size());
    bench.repaint(target);
    for (auto _ : state) bench.repaint(target);
    state.counters["orders"] = double(bench.orders->currentOrderList()->size());
}
BENCHMARK(BM_StandardBoardRepaint)->Apply(boardSizes)->Unit(benchmark::kMillisecond);

void BM_StandardBoardPaintOnly(benchmark::State& state) {
    BoardBench bench(HomeViewMode::standard, int(state.range(0)));
    QPixmap target(bench.screen->size());
    bench.repaint(target);
    for (auto _ : state) bench.screen->render(&target);
}
BENCHMARK(BM_StandardBoardPaintOnly)->Apply(boardSizes)->Unit(benchmark::kMillisecond);

// The cards built anew: a list whose orders changed, or the board opened.
void BM_StandardBoardRebuiltCards(benchmark::State& state) {
    BoardBench bench(HomeViewMode::standard, int(state.range(0)));
    QPixmap target(bench.screen->size());
    bench.repaint(target);
    bool filtered = false;
    for (auto _ : state) {
        // Alternating between two filters gives another list every time.
        filtered = !filtered;
        bench.screen->setStatusFilter(
            filtered ? std::optional<OrderStatusValue>(OrderStatus::pending) : std::nullopt);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        bench.screen->render(&target);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(BM_StandardBoardRebuiltCards)->Apply(boardSizes)->Unit(benchmark::kMillisecond);

void BM_KanbanBoardRepaint(benchmark::State& state) {
    BoardBench bench(HomeViewMode::kanban, int(state.range(0)));
    QPixmap target(bench.screen->size());
    bench.repaint(target);
    if (!bench.screen->kanban()) state.SkipWithError("no kanban");
    for (auto _ : state) bench.repaint(target);
}
BENCHMARK(BM_KanbanBoardRepaint)->Apply(boardSizes)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The allocator set as the program's main sets it.
    mergeFreedBlocksAtOnce();
    return benchMain<ScreenBenchEnvironment>(argc, argv, [] { Get::reset(); });
}
