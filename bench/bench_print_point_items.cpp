// The print point form's items tab at restaurant scale: every keystroke filters the whole
// catalogue again, and select-all ticks or unticks every listed product at once.
#include <benchmark/benchmark.h>

#include "features/printer/helpers/print_point_items.h"
#include "features/restaurant/domain/models/product.h"
#include "support/catalogue_fixture.h"
#include "util/json.h"

namespace {

QList<Product> catalogue() {
    QList<Product> products;
    for (const Json& p : CatalogueFixture::products()) products.append(Product::fromJson(p));
    return products;
}

// Five kitchen stations sharing the menu between them.
QList<PrintPointModel> stations() {
    QList<PrintPointModel> points;
    for (int s = 0; s < 5; ++s) {
        PrintPointModel point;
        point.id = QString::number(s);
        point.printerName = QStringLiteral("Estação ") + QString::number(s);
        for (qint64 id = 1 + s; id <= CatalogueFixture::defaultCount; id += 5)
            point.productIds.append(id);
        points.append(point);
    }
    return points;
}

}  // namespace

// One keystroke: the filter over 1,200 products with a category and a query.
static void BM_ListedProducts(benchmark::State& state) {
    const QList<Product> products = catalogue();
    const PrintPointItemFilter filter{state.range(0) ? std::optional<qint64>(1) : std::nullopt,
                                      std::nullopt, QStringLiteral("pizza")};
    for (auto _ : state)
        benchmark::DoNotOptimize(PrintPointItems::listedProducts(products, filter));
}
BENCHMARK(BM_ListedProducts)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The other-point map every redraw of the tab builds, over five stations holding the menu.
static void BM_OtherPointMap(benchmark::State& state) {
    const QList<PrintPointModel> points = stations();
    for (auto _ : state)
        benchmark::DoNotOptimize(PrintPointItems::otherPointMap(points, QStringLiteral("2")));
}
BENCHMARK(BM_OtherPointMap)->Unit(benchmark::kMicrosecond);

// "Selecionar todos" and then "Desmarcar todos" over the whole listed catalogue.
static void BM_SelectAllThenNone(benchmark::State& state) {
    const QList<Product> products = catalogue();
    const QList<qint64> ids = PrintPointItems::listedIds(
        products, PrintPointItems::listedProducts(products, PrintPointItemFilter{}));
    for (auto _ : state) {
        ProductIdSet selected;
        PrintPointItems::tickAll(ids, selected);
        PrintPointItems::untickAll(ids, selected);
        benchmark::DoNotOptimize(selected.size());
    }
}
BENCHMARK(BM_SelectAllThenNone)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
