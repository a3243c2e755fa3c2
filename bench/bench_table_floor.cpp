// The table floor's synchronisation on a large restaurant: 200 tables (and ten times as many),
// each with an order of ten lines. A load reads the back end's document and merges it with this
// PC's floor; every change builds the whole document again for its push. Each beside its floor:
// the JSON library's own parse, or its own writing, of the same document.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include "api/api_client.h"
#include "bench_main.h"
#include "features/table/controllers/table_controller.h"
#include "features/table/domain/repositories/table_repository.h"
#include "features/table/helpers/table_floor_merge.h"
#include "features/table/helpers/table_settings_document.h"
#include "features/table/table_test_support.h"
#include "helper/get_di.h"
#include "support/backend_double.h"
#include "support/fake_secret_store.h"
#include "support/table_floor_double.h"
#include "support/task_runner.h"
#include "util/json.h"
#include "util/json_reader.h"
#include "util/preferences_store.h"

namespace {

constexpr int tableCount = 200;
constexpr int linesPerTable = 10;

Json floorDocument(int secondsOffset, int count = tableCount) {
    Json tables = Json::array();
    const QDateTime base(QDate(2026, 3, 17), QTime(19, 0));
    for (int n = 1; n <= count; ++n) {
        RestaurantTableModel table = RestaurantTableModel::freeTable(n);
        table.status = TableStatus::occupied;
        table.orderId = 1000 + n;
        auto order = std::make_shared<TableOrderData>();
        order->tableNumber = n;
        order->createdAt = TableMoment::of(base.addSecs(n));
        order->orderNote = QStringLiteral("[MESA %1] sem gelo").arg(n);
        for (int l = 0; l < linesPerTable; ++l) {
            auto item = std::make_shared<TableOrderItem>();
            item->productId = 300 + l;
            item->productName = QStringLiteral("Pizza Calabresa Grande");
            item->quantity = 1 + l % 3;
            item->price = 49.9;
            item->discountedPrice = 44.9;
            item->totalAddOnPrice = 6.0;
            item->addOnNames = {QStringLiteral("Borda recheada x1")};
            item->variationNames = {QStringLiteral("Tamanho: G")};
            item->addedAt = TableMoment::of(base.addSecs(n * 60 + l / 4 + secondsOffset));
            item->employeeId = 7;
            item->employeeName = QStringLiteral("Ana Souza");
            order->items.append(item);
        }
        TableController::recalculateOrderTotals(*order);
        table.currentOrder = order;
        tables.push_back(table.toJson());
    }
    return {{"tables_enabled", true},
            {"table_count", count},
            {"tables_data", tables},
            {"table_fees", Json::array()}};
}

// What a load takes: the document's text read and merged with this PC's floor, which changed
// the same tables another PC did.
void BM_ReadAndMergeFloor(benchmark::State& state) {
    const int tables = int(state.range(0));
    const std::string serverText = json::serialize(floorDocument(0, tables));
    const FloorSnapshot baseline = TableSettingsDocument::read(*json::parse(serverText), {});
    FloorSnapshot local = TableSettingsDocument::read(floorDocument(0, tables), {});
    for (RestaurantTableModel& t : local.tables) t.currentOrder->items.removeLast();
    Json changed = *json::parse(serverText);
    for (Json& t : changed["tables_data"]) t["current_order"]["items"][0]["quantity"] = 9;
    const std::string changedText = json::serialize(changed);
    qsizetype mergedTables = 0;
    for (auto _ : state) {
        const FloorSnapshot server = TableSettingsDocument::read(*json::parse(changedText), {});
        const FloorSnapshot merged = TableFloorMerge::merge(&baseline, local, server);
        mergedTables = merged.tables.size();
        benchmark::DoNotOptimize(merged);
    }
    if (mergedTables != tables) state.SkipWithError("the merge lost tables");
    state.counters["bytes"] = double(changedText.size());
}

// Today's 200 tables and a chain's hall of 2,000.
void withTableCounts(benchmark::internal::Benchmark* bench) {
    bench->ArgName("tables")->Arg(tableCount)->Arg(10 * tableCount)->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_ReadAndMergeFloor)->Apply(withTableCounts);

// The floor of a load: the JSON library's own parse of the same text, nothing read from it.
void BM_ReadFloorParseOnly(benchmark::State& state) {
    const std::string text = json::serialize(floorDocument(0, int(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(Json::parse(text));
    state.counters["bytes"] = double(text.size());
}
BENCHMARK(BM_ReadFloorParseOnly)->Apply(withTableCounts);

// What every change costs before its push goes out: the whole document and its text.
void BM_BuildPushBody(benchmark::State& state) {
    BackendDouble backend;
    if (!backend.listen()) {
        state.SkipWithError("the double does not listen");
        return;
    }
    TableFloorDouble::install(backend);
    const int tables = int(state.range(0));
    TableFloorDouble::setFloor(backend, 10, floorDocument(0, tables));
    QTemporaryDir dir;
    PreferencesStore store(dir.filePath(QStringLiteral("settings.ini")));
    FakeSecretStore secrets;
    ApiClient client(backend.baseUrl(), store, &secrets);
    TableRepository repository(client, store);
    TableControllerDeps deps;
    deps.profileRestaurantId = []() -> std::optional<qint64> { return 10; };
    TableController controller(repository, deps);
    awaitTask(ended(controller.loadTablesForCurrentRestaurant()));
    if (controller.tables().size() != tables) {
        state.SkipWithError("the floor did not load");
        return;
    }
    size_t bytes = 0;
    for (auto _ : state) {
        const QByteArray text = controller.settingsBody();
        bytes = size_t(text.size());
        benchmark::DoNotOptimize(text);
    }
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_BuildPushBody)->Apply(withTableCounts);

// The floor of a push: the JSON library's own writing of the same document, already built.
void BM_PushBodyDumpOnly(benchmark::State& state) {
    const Json document = floorDocument(0, int(state.range(0)));
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = document.dump();
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_PushBodyDumpOnly)->Apply(withTableCounts);

// Whether the PC's floor holds a line of the product on the table.
bool holds(const TableTestSupport::FloorPc& pc, qint64 tableId, qint64 productId) {
    const auto table = pc.controller->getTable(tableId);
    if (!table || !table->currentOrder) return false;
    for (const auto& item : table->currentOrder->items)
        if (item->productId == productId) return true;
    return false;
}

// Two PCs place a round each at the same moment on one table, over reads that take 150 to 300
// ms as over the internet, and load the floor one load after another (the tables tab's refresh,
// without its wait): the time until both PCs show both rounds.
void BM_RoundsSeenOnBothPcs(benchmark::State& state) {
    BackendDouble backend;
    if (!backend.listen()) {
        state.SkipWithError("the double does not listen");
        return;
    }
    TableFloorDouble::install(backend);
    Json floor = floorDocument(0);
    floor["tables_data"][0]["current_order"] = nullptr;
    floor["tables_data"][0]["status"] = "free";
    TableFloorDouble::setFloor(backend, 10, floor);
    TableTestSupport::FloorPc a(backend, QStringLiteral("pc-a"), ApiClientOptions());
    TableTestSupport::FloorPc b(backend, QStringLiteral("pc-b"), ApiClientOptions());
    awaitTask(ended(a.controller->loadTablesForCurrentRestaurant()));
    awaitTask(ended(b.controller->loadTablesForCurrentRestaurant()));
    TableFloorDouble::setReadDelay(backend, 150, 300);
    const QDateTime base(QDate(2026, 3, 17), QTime(21, 0));
    int round = 0;
    for (auto _ : state) {
        ++round;
        const auto placed = [&](qint64 product) {
            const TableMoment at = TableMoment::of(base.addSecs(round));
            return TableTestSupport::order(1, {TableTestSupport::line(product, 1, 12.0, at)});
        };
        QElapsedTimer timer;
        timer.start();
        auto onA = startTask(a.controller->addTableOrder(1, placed(10'000 + round)));
        auto onB = startTask(b.controller->addTableOrder(1, placed(20'000 + round)));
        QDeadlineTimer limit(120'000);
        while (!(holds(a, 1, 10'000 + round) && holds(a, 1, 20'000 + round) &&
                 holds(b, 1, 10'000 + round) && holds(b, 1, 20'000 + round))) {
            if (limit.hasExpired()) {
                state.SkipWithError("a round did not reach both PCs");
                return;
            }
            auto loadOnA = startTask(a.controller->loadTablesForCurrentRestaurant());
            auto loadOnB = startTask(b.controller->loadTablesForCurrentRestaurant());
            loadOnA.wait(60'000);
            loadOnB.wait(60'000);
        }
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        onA.wait(60'000);
        onB.wait(60'000);
        // The next round starts on a quiet floor.
        a.settle(60'000);
        b.settle(60'000);
    }
}
BENCHMARK(BM_RoundsSeenOnBothPcs)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return benchMain<QCoreApplication>(argc, argv, [] { Get::reset(); });
}
