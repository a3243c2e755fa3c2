// The stock counts at a restaurant's size against the back-end double in the same process: 60
// groups of two subgroups each and the 1,200-product catalogue spread over them. The group names
// loaded the first time (one request for the groups, one per group for its subgroups), then
// served from what was kept; the products by id taken from the loaded catalogue; and one product
// line's label of group and subgroup.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "bench_main.h"
#include "features/category/domain/services/category_service_interface.h"
#include "features/stock/stock_balance_test_support.h"
#include "screen_bench_environment.h"
#include "support/program_assets.h"
#include "support/task_runner.h"

namespace {

using namespace StockBalanceTestSupport;

constexpr int groupCount = 60;

BalanceHarness* harness = nullptr;

// The catalogue's products, each in one of the 60 groups and one of its two subgroups.
Json spreadCatalogue() {
    Json products = CatalogueFixture::products();
    for (Json& p : products) {
        const int id = p["id"].get<int>();
        const int group = 1 + id % groupCount;
        p["category_id"] = group;
        p["category_ids"] = Json::array({Json{{"id", std::to_string(group)}},
                                         Json{{"id", std::to_string(1000 + 2 * group + id % 2)}}});
        p["stock_type"] = id % 3 == 0 ? "unlimited" : "limited";
    }
    return products;
}

void serveGroups(BalanceHarness& h) {
    Json groups = Json::array();
    Json children = Json::object();
    for (int g = 1; g <= groupCount; ++g) {
        groups.push_back(Json{{"id", g}, {"name", "Grupo " + std::to_string(g)}});
        children[std::to_string(g)] =
            Json::array({Json{{"id", 1000 + 2 * g}, {"name", "Sub A" + std::to_string(g)}},
                         Json{{"id", 1001 + 2 * g}, {"name", "Sub B" + std::to_string(g)}}});
    }
    h.setGroups(groups, children);
}

std::unique_ptr<StockCategoryNamesHelper> freshNames() {
    StockCategoryNamesDeps deps;
    deps.restaurant = [] { return &harness->restaurant(); };
    deps.categories = [] { return Get::tryFind<CategoryServiceInterface>(); };
    deps.wait = [](int) -> QCoro::Task<> { co_return; };
    return std::make_unique<StockCategoryNamesHelper>(std::move(deps));
}

void BM_GroupNamesFirstLoad(benchmark::State& state) {
    for (auto _ : state) {
        const std::unique_ptr<StockCategoryNamesHelper> names = freshNames();
        const StockCategoryNames loaded = awaitTask(names->loadStockCategoryNames());
        if (loaded.groupNames.size() != groupCount) state.SkipWithError("names missing");
    }
}
BENCHMARK(BM_GroupNamesFirstLoad)->Unit(benchmark::kMillisecond);

void BM_GroupNamesServedAgain(benchmark::State& state) {
    const std::unique_ptr<StockCategoryNamesHelper> names = freshNames();
    awaitTask(names->loadStockCategoryNames());
    const int asked = harness->backend().requestCount();
    for (auto _ : state) {
        const StockCategoryNames kept = awaitTask(names->loadStockCategoryNames());
        benchmark::DoNotOptimize(kept.subgroupNames.size());
    }
    if (harness->backend().requestCount() != asked) state.SkipWithError("asked again");
}
BENCHMARK(BM_GroupNamesServedAgain)->Unit(benchmark::kMicrosecond);

void BM_ProductsById(benchmark::State& state) {
    const std::unique_ptr<StockCategoryNamesHelper> names = freshNames();
    if (awaitTask(names->loadProductById()).size() != CatalogueFixture::defaultCount)
        state.SkipWithError("catalogue missing");
    for (auto _ : state) {
        const StockProductsById products = awaitTask(names->loadProductById());
        benchmark::DoNotOptimize(products.size());
    }
}
BENCHMARK(BM_ProductsById)->Unit(benchmark::kMicrosecond);

void BM_GroupLabelOfALine(benchmark::State& state) {
    const std::unique_ptr<StockCategoryNamesHelper> names = freshNames();
    const StockCategoryNames kept = awaitTask(names->loadStockCategoryNames());
    const StockProductsById products = awaitTask(names->loadProductById());
    qint64 id = 1;
    for (auto _ : state) {
        const std::optional<QString> label =
            groupSubgroupLabel(kept.groupNames, id, QStringLiteral("food"), products, std::nullopt,
                               kept.subgroupNames);
        benchmark::DoNotOptimize(label);
        id = id % CatalogueFixture::defaultCount + 1;
    }
}
BENCHMARK(BM_GroupLabelOfALine)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    ScreenBenchEnvironment environment(argc, argv);
    ProgramAssets::load();
    BalanceHarness balances(spreadCatalogue());
    serveGroups(balances);
    harness = &balances;
    const int code = runBenchmarks(argc, argv);
    harness = nullptr;
    return code;
}
