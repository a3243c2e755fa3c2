// The stock counts at a restaurant's size against the back-end double in the same process: 60
// groups of two subgroups each and the 1,200-product catalogue spread over them. The group names
// loaded the first time (one request for the groups, one per group for its subgroups), then
// served from what was kept; the products by id taken from the loaded catalogue; one product
// line's label of group and subgroup. Then a count of all 1,200 products on the entry screen: a
// product found again and its new quantity typed and added, from the first keystroke of the
// quantity to the counted list painted again; and the summary of that count, from "Continuar"
// (the uncounted products looked for, the preview asked for) to its lines painted, and as a
// saved count, from its opening to its lines painted.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "bench_main.h"
#include "common/widgets/custom_button_widget.h"
#include "features/category/domain/services/category_service_interface.h"
#include "features/stock/controllers/stock_balance_controller.h"
#include "features/stock/screens/stock_balance_create_screen.h"
#include "features/stock/screens/stock_balance_summary_screen.h"
#include "features/stock/screens/stock_routes.h"
#include "features/stock/stock_balance_test_support.h"
#include "features/stock/widgets/stock_balance_product_form.h"
#include "features/stock/widgets/stock_search_field.h"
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

// The draft holds every product of the catalogue, counted at 10.
void countEveryProduct() {
    StockBalanceController& balances = harness->controller();
    balances.clearDraft();
    for (const Json& p : harness->catalogue) {
        StockBalanceDraftItem item;
        item.itemId = p.value("id", qint64(0));
        item.name = QString::fromStdString(p.value("name", std::string()));
        item.countedQuantity = 10;
        balances.addDraftItem(std::move(item));
    }
}

// Types the name of the catalogue's product of that id into the form and picks it among the
// suggestions; false when it is not suggested.
bool find(StockBalanceProductForm& form, qint64 id) {
    QString name;
    for (const Json& p : harness->catalogue)
        if (p.value("id", qint64(0)) == id)
            name = QString::fromStdString(p.value("name", std::string()));
    // All but its last letter set at once, the last one typed: the search runs once.
    QLineEdit* search = form.searchField()->lineEdit();
    search->setText(name.chopped(1));
    QTest::keyClicks(search, name.right(1));
    if (!runUntil([&] { return !form.suggested().isEmpty() && harness->wiring.idle(); }))
        return false;
    for (int i = 0; i < form.suggested().size(); ++i)
        if (form.suggested().at(i).id == id) form.pick(i);
    return form.chosen().has_value();
}

void BM_RecountedProductTypedAndAdded(benchmark::State& state) {
    countEveryProduct();
    StockBalanceCreateScreen screen(stockBalanceScreenDeps(), std::nullopt);
    screen.resize(1280, 800);
    screen.show();
    const int total = int(harness->catalogue.size());
    if (!runUntil([&] {
            return screen.countedRows().rowCount() == total && !screen.names().groupNames.empty();
        }))
        state.SkipWithError("no count");
    StockBalanceProductForm& form = *screen.form();
    qint64 id = 1;
    int typed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const bool found = find(form, id);
        form.quantityInput()->selectAll();
        state.ResumeTiming();
        if (!found) {
            state.SkipWithError("not suggested");
            break;
        }
        QTest::keyClicks(form.quantityInput(), QString::number(11 + typed % 80));
        QTest::mouseClick(form.addButton(), Qt::LeftButton);
        QCoreApplication::processEvents();
        screen.repaint();
        id = id % total + 1;
        ++typed;
    }
    if (screen.countedRows().rowCount() != total) state.SkipWithError("a row went missing");
}
BENCHMARK(BM_RecountedProductTypedAndAdded)->Unit(benchmark::kMillisecond);

// Opens the summary and waits for its lines; false when they did not come.
bool opened(StockBalanceSummaryScreen& screen, int lines) {
    screen.resize(1280, 800);
    screen.show();
    if (!runUntil([&] {
            return !screen.isLoading() && screen.rows().rowCount() == lines &&
                   harness->wiring.idle();
        }))
        return false;
    screen.repaint();
    return true;
}

// As "Continuar" does with every product counted: no product left uncounted, the preview asked
// for, then the summary opened on it.
void BM_SummaryOfTheCountBeingTyped(benchmark::State& state) {
    countEveryProduct();
    StockBalanceController& balances = harness->controller();
    const int total = int(harness->catalogue.size());
    for (auto _ : state) {
        if (!awaitTask(balances.findUncountedProducts()).isEmpty())
            state.SkipWithError("a product left uncounted");
        if (awaitTask(balances.loadPreview())) state.SkipWithError("no preview");
        StockBalanceSummaryScreen screen(stockBalanceScreenDeps(), std::nullopt);
        if (!opened(screen, total)) state.SkipWithError("no lines");
    }
}
BENCHMARK(BM_SummaryOfTheCountBeingTyped)->Unit(benchmark::kMillisecond);

void BM_SummaryOfASavedCount(benchmark::State& state) {
    countEveryProduct();
    const int total = int(harness->catalogue.size());
    if (awaitTask(harness->controller().submitBalance(QStringLiteral("pending"))))
        state.SkipWithError("not saved");
    const qint64 id = harness->state->balances[0]["id"].get<qint64>();
    for (auto _ : state) {
        StockBalanceSummaryScreen screen(stockBalanceScreenDeps(), id);
        if (!opened(screen, total)) state.SkipWithError("no count");
    }
}
BENCHMARK(BM_SummaryOfASavedCount)->Unit(benchmark::kMillisecond);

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
