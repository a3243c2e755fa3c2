// The online catalogue's product choice at a large store's size, in a 1366×768 window: the screen
// over the 1,200-product catalogue once the list is held, to its first frame; a keystroke in the
// search and a chip tap, each with the list drawn; and the save's body built from the whole list.
#include <benchmark/benchmark.h>

#include <QLineEdit>
#include <QPixmap>
#include <QUrlQuery>

#include "bench_main.h"
#include "features/catalogo_online/helpers/catalogue_product_choice.h"
#include "features/catalogo_online/screens/catalogo_online_produtos_screen.h"
#include "features/catalogo_online/screens/catalogo_online_routes.h"
#include "features/category/category_registration.h"
#include "features/profile/profile_registration.h"
#include "features/restaurant/controllers/restaurant_controller.h"
#include "features/restaurant/restaurant_registration.h"
#include "features/restaurant/widgets/category_chip_rows.h"
#include "features/splash/splash_registration.h"
#include "helper/get_di.h"
#include "interface/category_directory.h"
#include "screen_bench_environment.h"
#include "support/catalogue_fixture.h"
#include "support/program_assets.h"
#include "support/task_runner.h"
#include "support/wiring_fixture.h"
#include "util/app_constants.h"
#include "util/json.h"

namespace {

const QSize windowSize(1366, 768);

struct CatalogueChoice {
    WiringFixture wiring;

    CatalogueChoice() {
        wiring.signIn(QStringLiteral("token-da-maria"));
        registerSplash();
        registerProfile();
        registerCategory();
        registerRestaurant();
        ProgramAssets::installTexts();
        BackendDouble& backend = wiring.backend();
        backend.on("GET", AppConstants::productListUri, [](const RecordedRequest& r) {
            const QUrlQuery query(r.query);
            return ScriptedResponse::json(
                200, CatalogueFixture::page(CatalogueFixture::sharedProducts(),
                                            query.queryItemValue(QStringLiteral("offset")).toInt(),
                                            query.queryItemValue(QStringLiteral("limit")).toInt(),
                                            query.queryItemValue(QStringLiteral("type"))));
        });
        Json categories = Json::array();
        for (int id = 1; id <= 6; ++id)
            categories.push_back({{"id", id}, {"name", "Categoria " + std::to_string(id)}});
        backend.respond("GET", AppConstants::categoryListUri,
                        ScriptedResponse::json(200, categories));
        backend.onPrefix("GET", AppConstants::subCategoryUri, [](const RecordedRequest&) {
            return ScriptedResponse::json(200, Json::array({{{"id", 102}, {"name", "Sub 102"}},
                                                            {{"id", 108}, {"name", "Sub 108"}}}));
        });
        awaitTask(Get::find<RestaurantController>().loadAllProducts(true));
        awaitTask(Get::find<CategoryDirectory>().loadCategories());
    }
};

CatalogueChoice* held = nullptr;

void frame(QWidget& screen, QPixmap& target) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    screen.render(&target);
}

std::unique_ptr<CatalogoOnlineProdutosScreen> openedScreen() {
    auto screen = std::make_unique<CatalogoOnlineProdutosScreen>(catalogoOnlineScreenDeps());
    screen->resize(windowSize);
    screen->show();
    QCoreApplication::processEvents();
    return screen;
}

// The list is held (the controller keeps a whole load for two minutes): from the route to the
// first frame of 1,200 rows.
void BM_CatalogueProductsOpen(benchmark::State& state) {
    QPixmap target(windowSize);
    for (auto _ : state) {
        auto screen = openedScreen();
        frame(*screen, target);
        state.PauseTiming();
        held->wiring.settle();
        screen.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CatalogueProductsOpen)->Unit(benchmark::kMillisecond);

// One more letter of the word, then back to none, in turn, each filtering the whole list and
// drawing it.
void BM_CatalogueProductsKeystroke(benchmark::State& state) {
    auto screen = openedScreen();
    held->wiring.settle();
    QPixmap target(windowSize);
    const QString word = QStringLiteral("pizza");
    int typed = 0;
    for (auto _ : state) {
        typed = (typed + 1) % (int(word.size()) + 1);
        screen->searchField()->setText(word.left(typed));
        frame(*screen, target);
    }
}
BENCHMARK(BM_CatalogueProductsKeystroke)->Unit(benchmark::kMillisecond);

// A category chip chosen and cleared in turn, the chips and the list drawn; the sub-category
// load the choice starts answers outside the time taken.
void BM_CatalogueProductsChipTap(benchmark::State& state) {
    auto screen = openedScreen();
    held->wiring.settle();
    QPixmap target(windowSize);
    bool chosen = false;
    for (auto _ : state) {
        chosen = !chosen;
        if (chosen)
            screen->chipRows()->tapCategory(3);
        else
            screen->chipRows()->tapAllCategories();
        frame(*screen, target);
        state.PauseTiming();
        held->wiring.settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CatalogueProductsChipTap)->Unit(benchmark::kMillisecond);

// The ids the save sends, from the whole list with a mark on every third product, and their body.
void BM_CatalogueProductsSaveBody(benchmark::State& state) {
    const QList<Product>& products = *Get::find<RestaurantController>().productList();
    CatalogueProductChoice choice;
    for (qsizetype i = 0; i < products.size(); i += 3) choice.set(products.at(i), i % 2 == 0);
    std::size_t sent = 0;
    for (auto _ : state) {
        const QList<qint64> ids = choice.checkedIds(products);
        Json body{{"product_ids", Json::array()}};
        for (const qint64 id : ids) body["product_ids"].push_back(id);
        sent = body["product_ids"].size();
        benchmark::DoNotOptimize(body);
    }
    state.counters["ids"] = double(sent);
}
BENCHMARK(BM_CatalogueProductsSaveBody)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    const ScreenBenchEnvironment screens(argc, argv);
    CatalogueChoice choice;
    held = &choice;
    const int code = runBenchmarks(argc, argv);
    held = nullptr;
    return code;
}
