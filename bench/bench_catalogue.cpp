// Reading the whole catalogue: what the counter sale, the table order screen and the stock wait for
// when they open on a restaurant with 1,200 products.
#include <benchmark/benchmark.h>

#include "features/restaurant/domain/models/product_model.h"
#include "support/catalogue_fixture.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace {

Json wholeCatalogue() {
    const Json products = CatalogueFixture::products();
    return CatalogueFixture::page(products, 1, CatalogueFixture::defaultCount,
                                  QStringLiteral("all"));
}

}  // namespace

// The answer's text to records: the JSON parse and ProductModel::fromJson.
static void BM_CatalogueFromText(benchmark::State& state) {
    const std::string text = json::serialize(wholeCatalogue());
    std::size_t read = 0;
    for (auto _ : state) {
        const std::optional<Json> body = json::parse(text);
        const ProductModel page = ProductModel::fromJson(*body);
        read = static_cast<std::size_t>(page.products->size());
        benchmark::DoNotOptimize(read);
    }
    state.counters["products"] = double(read);
    state.counters["bytes"] = double(text.size());
}
BENCHMARK(BM_CatalogueFromText)->Unit(benchmark::kMillisecond);

// The JSON parse alone, the REST client's part of the above.
static void BM_CatalogueParseOnly(benchmark::State& state) {
    const std::string text = json::serialize(wholeCatalogue());
    for (auto _ : state) {
        const std::optional<Json> body = json::parse(text);
        benchmark::DoNotOptimize(body->size());
    }
}
BENCHMARK(BM_CatalogueParseOnly)->Unit(benchmark::kMillisecond);

// The records alone, from a parsed answer.
static void BM_CatalogueFromJson(benchmark::State& state) {
    const Json body = wholeCatalogue();
    for (auto _ : state) {
        const ProductModel page = ProductModel::fromJson(body);
        benchmark::DoNotOptimize(page.products->size());
    }
}
BENCHMARK(BM_CatalogueFromJson)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
