// The board's load: reading the running orders with their item lines as the server sends them
// (500 of them, and ten times as many), beside the JSON library's own parse of the same text,
// and one refresh merging them with what this PC keeps on the board.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "bench_main.h"
#include "features/order/controllers/order_controller.h"
#include "features/order/domain/models/order_details_model.h"
#include "features/order/domain/models/order_model.h"
#include "features/order/domain/repositories/order_repository.h"
#include "helper/get_di.h"
#include "memory_order_service.h"
#include "support/task_runner.h"
#include "util/app_constants.h"
#include "util/json.h"
#include "util/json_reader.h"
#include "util/preferences_store.h"

namespace {

constexpr int orderCount = 500;

// Type and status both follow id % 4, so they come in fixed pairs: 1 is take_away and confirmed, 3
// is pos and handover, 4 is delivery and pending.
Json runningOrder(qint64 id) {
    static const char* types[] = {"delivery", "take_away", "dine_in", "pos"};
    static const char* statuses[] = {"pending", "confirmed", "processing", "handover"};
    Json lines = Json::array();
    for (qint64 l = 0; l < 3; ++l) {
        // Line ids stay unique across orders because there are fewer than ten lines: order 12 has
        // 120, 121 and 122. The values mix shapes on purpose of the reading: prices as numbers and
        // as strings, nested arrays, and flavors as JSON text inside a string.
        lines.push_back(
            {{"id", id * 10 + l},
             {"food_id", 300 + l},
             {"order_id", id},
             {"price", 19.9 + l},
             {"food_details",
              {{"id", 300 + l},
               {"name", "Pizza Calabresa Grande"},
               {"price", 19.9},
               {"category_ids", Json::array({{{"id", "3"}}, {{"id", "7"}}})},
               {"status", 1},
               {"veg", 0}}},
             {"variation",
              Json::array(
                  {{{"name", "Tamanho"},
                    {"type", "single"},
                    {"values", Json::array({{{"label", "Grande"}, {"optionPrice", "5"}}})}}})},
             {"add_ons",
              Json::array({{{"name", "Borda recheada"}, {"price", 6}, {"quantity", 1}}})},
             {"quantity", 1 + l},
             {"flavors", "[{\"name\":\"Calabresa\",\"price\":\"19.9\",\"fraction\":\"1/2\"}]"}});
    }
    // Null stands for what an order lacks: only pos orders have a table (order 23 gets "3"), and
    // take_away ones have no address.
    return {{"id", id},
            {"order_amount", 89.7},
            {"payment_status", "unpaid"},
            {"order_status", statuses[id % 4]},
            {"payment_method", "cash_on_delivery"},
            {"troco", "10.30"},
            {"order_type", types[id % 4]},
            {"created_via", "catalog_online"},
            {"table_number", id % 4 == 3 ? Json(std::to_string(id % 20)) : Json()},
            {"created_at", "2024-05-10 19:02:00"},
            {"delivery_charge", 7},
            {"pending", "2024-05-10 19:02:00"},
            {"customer",
             {{"id", id}, {"f_name", "Ana"}, {"l_name", "Lima"}, {"phone", "+5511912345678"}}},
            {"delivery_address", id % 4 == 1 ? Json()
                                             : Json{{"address", "Rua das Acácias, 45"},
                                                    {"latitude", -23.58},
                                                    {"longitude", -46.63}}},
            {"order_proof", "[\"a.png\"]"},
            {"details", lines}};
}

// Starting from an array keeps a count of 0 as "[]" instead of null. Ids run from 1 to count, at
// most 5000 here, below the delivered ids that the merge benchmark adds.
std::string runningOrdersText(int count = orderCount) {
    Json list = Json::array();
    for (qint64 i = 1; i <= count; ++i) list.push_back(runningOrder(i));
    return json::serialize(list);
}

void BM_ReadRunningOrdersWithDetails(benchmark::State& state) {
    const int count = int(state.range(0));
    // Made before the loop, so building and serialising the orders is not timed.
    const std::string text = runningOrdersText(count);
    for (auto _ : state) {
        const Json body = *json::parse(text);
        const auto orders = OrderRepository::readRunningOrders(body);
        qsizetype lines = 0;
        // The item lines are read in a pass of their own over the same body, so the time covers
        // parsing, the orders and their lines.
        for (const Json& element : body) {
            for (const Json& line : element["details"]) {
                benchmark::DoNotOptimize(OrderDetailsModel::fromJson(line));
                ++lines;
            }
        }
        benchmark::DoNotOptimize(orders);
        // Each order is made with three lines, so 500 orders must give 1500 and 5000 must give
        // 15000. A reader that drops some would otherwise look faster.
        if (!orders || orders->size() != count || lines != count * 3)
            state.SkipWithError("not every order read");
    }
    state.counters["bytes"] = double(text.size());
}

// Today's 500 running orders and ten times as many.
void withOrderCounts(benchmark::internal::Benchmark* bench) {
    bench->ArgName("orders")->Arg(orderCount)->Arg(10 * orderCount)->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_ReadRunningOrdersWithDetails)->Apply(withOrderCounts);

// The floor: the JSON library's own parse of the same text, nothing read from it.
void BM_RunningOrdersParseOnly(benchmark::State& state) {
    const std::string text = runningOrdersText(int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(Json::parse(text));
}
BENCHMARK(BM_RunningOrdersParseOnly)->Apply(withOrderCounts);

// Turns a task without a result into one that yields true, the form handed to awaitTask here. The
// task is moved in because QCoro tasks cannot be copied, and the parameter keeps it alive until it
// ends.
QCoro::Task<bool> ended(QCoro::Task<> task) {
    co_await std::move(task);
    co_return true;
}

// Times a refresh of a board that is already loaded, with 500 running orders and the delivered
// ones prepared below.
void BM_RefreshMerge(benchmark::State& state) {
    QTemporaryDir dir;
    PreferencesStore store(dir.filePath("settings.ini"));
    // Ten orders delivered from this PC are remembered, as a busy evening leaves them.
    QStringList delivered;
    MemoryOrderService service;
    // These ids lie outside the running 1 to 500, so the service knows the orders by id but does
    // not list them as running.
    for (qint64 id = 5001; id <= 5010; ++id) {
        delivered.append(QString::number(id));
        Json o = runningOrder(id);
        // Status and type are overwritten because id % 4 would make 5001 a confirmed take_away.
        o["order_status"] = "delivered";
        o["order_type"] = "delivery";
        service.byId.insert(id, OrderModel::fromJson(o));
    }
    // Stored before the controller exists, so the ids are there from its first use of the store.
    store.setStringList(AppConstants::recentlyDeliveredOrderIdsKey, delivered);
    const auto body = *json::parse(runningOrdersText());
    service.running = *OrderRepository::readRunningOrders(body);
    for (const OrderModel& o : service.running) service.byId.insert(*o.id, o);
    OrderController controller(service, store);
    // The first load and the injection of order 5001 stay outside the loop, so the iterations find
    // a list already held.
    awaitTask(ended(controller.getCurrentOrders()));
    awaitTask(ended(controller.fetchAndInjectOrder(5001)));
    for (auto _ : state) {
        awaitTask(ended(controller.getCurrentOrders()));
        benchmark::DoNotOptimize(controller.currentOrderList());
    }
    // With no list at all the count is -1, which fails the check below just as a short list does.
    const qsizetype shown =
        controller.currentOrderList() ? controller.currentOrderList()->size() : -1;
    // A lower bound and not an equality, since delivered orders may stand on the board beside the
    // 500 running ones.
    if (shown < orderCount) state.SkipWithError("the board lost orders");
}
BENCHMARK(BM_RefreshMerge)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return benchMain<QCoreApplication>(argc, argv, [] { Get::reset(); });
}
