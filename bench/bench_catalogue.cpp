// Reading the whole catalogue: what the counter sale, the table order screen and the stock wait for
// when they open on a restaurant with 1,200 products, and on a chain's ten times as many.
#include <benchmark/benchmark.h>

#include "features/restaurant/domain/models/product_model.h"
#include "support/catalogue_fixture.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace {

Json wholeCatalogue(int count) {
    const Json products = CatalogueFixture::products(count);
    return CatalogueFixture::page(products, 1, count, QStringLiteral("all"));
}

void withCatalogueSizes(benchmark::internal::Benchmark* bench) {
    bench->ArgName("products")
        ->Arg(CatalogueFixture::defaultCount)
        ->Arg(10 * CatalogueFixture::defaultCount)
        ->Unit(benchmark::kMillisecond);
}

}  // namespace

// The answer's text to records: the JSON parse and ProductModel::fromJson.
static void BM_CatalogueFromText(benchmark::State& state) {
    const std::string text = json::serialize(wholeCatalogue(int(state.range(0))));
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
BENCHMARK(BM_CatalogueFromText)->Apply(withCatalogueSizes);

// The JSON parse alone, the REST client's part of the above.
static void BM_CatalogueParseOnly(benchmark::State& state) {
    const std::string text = json::serialize(wholeCatalogue(int(state.range(0))));
    for (auto _ : state) {
        const std::optional<Json> body = json::parse(text);
        benchmark::DoNotOptimize(body->size());
    }
}
BENCHMARK(BM_CatalogueParseOnly)->Apply(withCatalogueSizes);

// The floor: the JSON library's own parse of the same text.
static void BM_CatalogueLibraryParse(benchmark::State& state) {
    const std::string text = json::serialize(wholeCatalogue(int(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(Json::parse(text));
}
BENCHMARK(BM_CatalogueLibraryParse)->Apply(withCatalogueSizes);

// The records alone, from a parsed answer.
static void BM_CatalogueFromJson(benchmark::State& state) {
    const Json body = wholeCatalogue(int(state.range(0)));
    for (auto _ : state) {
        const ProductModel page = ProductModel::fromJson(body);
        benchmark::DoNotOptimize(page.products->size());
    }
}
BENCHMARK(BM_CatalogueFromJson)->Apply(withCatalogueSizes);

BENCHMARK_MAIN();
