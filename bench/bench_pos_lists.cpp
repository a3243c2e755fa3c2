// The table order and delivery order screens on a catalogue of 1,200 products, in a 1366×768
// window: opening each to its first frame with the first page of products drawn, and one keystroke
// of its search, at the restaurant's catalogue and at a chain's ten times it, beside the bare
// list view filtered by the same keystrokes.
#include <benchmark/benchmark.h>

#include <QPixmap>

#include "catalogue_bench.h"
#include "features/auth/auth_registration.h"
#include "features/category/category_registration.h"
#include "features/delivery_order/screens/delivery_order_routes.h"
#include "features/delivery_order/screens/delivery_order_screen.h"
#include "features/pos/pos_registration.h"
#include "features/pos/screens/pos_routes.h"
#include "features/pos/screens/table_order_screen.h"
#include "features/pos/widgets/catalogue_product_list.h"
#include "features/profile/profile_registration.h"
#include "features/restaurant/controllers/restaurant_controller.h"
#include "features/restaurant/restaurant_registration.h"
#include "features/splash/splash_registration.h"
#include "features/table/table_registration.h"
#include "helper/get_di.h"

namespace {

using CatalogueBench::frame;
using CatalogueBench::windowSize;

// The opening benchmarks make, show, paint and destroy a screen in every round, while the search
// ones open a single screen before timing and pass it, with the name of its search field, to the
// shared keystroke routine. Both openers size and show the screen, then process pending events
// once before handing over ownership. CatalogueBench supplies the products, the window size and
// the painting, and main gives it the feature registrations to run.
std::unique_ptr<TableOrderScreen> openedScreen() {
    auto screen = std::make_unique<TableOrderScreen>(tableOrderScreenDeps(),
                                                     RestaurantTableModel::freeTable(12));
    screen->resize(windowSize);
    screen->show();
    QCoreApplication::processEvents();
    return screen;
}

// The catalogue is prepared before the loop and stays out of the samples, but the screen's
// destruction is inside them. The count of drawn products is copied out each round because the
// screen no longer exists when the counters are set.
void BM_TableOrderOpen(benchmark::State& state) {
    CatalogueBench::catalogue();
    QPixmap target(windowSize);
    int shown = 0;
    for (auto _ : state) {
        auto screen = openedScreen();
        frame(*screen, target);
        shown = screen->shownProducts();
        screen.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.counters["products"] = double(Get::find<RestaurantController>().productList()->size());
    state.counters["drawn"] = double(shown);
}
BENCHMARK(BM_TableOrderOpen)->Unit(benchmark::kMillisecond);

// Shared by the bare list and the table order search, so both run at the same sizes and in the
// same unit and their rows can be compared. The size arrives in the benchmark as state.range(0).
void withSize(benchmark::internal::Benchmark* bench) {
    CatalogueBench::catalogueSizes(bench, false);
    bench->Unit(benchmark::kMillisecond);
}

void BM_SearchFloorKeystroke(benchmark::State& state) {
    CatalogueBench::typeFloorKeystrokes(state, int(state.range(0)));
}
BENCHMARK(BM_SearchFloorKeystroke)->Apply(withSize);

// Each keystroke draws the first page of what remains.
void BM_TableOrderSearchKeystroke(benchmark::State& state) {
    // The catalogue of the asked size must be in place before the screen opens over it.
    CatalogueBench::catalogue(int(state.range(0)));
    auto screen = openedScreen();
    CatalogueBench::typeSearchKeystrokes(state, *screen, QStringLiteral("tableOrderSearch"));
    // Read once typing has ended, so it is the number of matches left by the last keystroke.
    state.counters["matching"] = double(screen->matchingProducts());
}
BENCHMARK(BM_TableOrderSearchKeystroke)->Apply(withSize);

// The single processEvents() call lets work posted by the opening run before the caller goes on.
// That turn is timed in BM_DeliveryOrderOpen, which opens inside its loop, but not in the search
// benchmark, which opens before it.
std::unique_ptr<DeliveryOrderScreen> openedDeliveryScreen() {
    auto screen = std::make_unique<DeliveryOrderScreen>(deliveryOrderScreenDeps());
    screen->resize(windowSize);
    screen->show();
    QCoreApplication::processEvents();
    return screen;
}

void BM_DeliveryOrderOpen(benchmark::State& state) {
    CatalogueBench::catalogue();
    QPixmap target(windowSize);
    int shown = 0;
    for (auto _ : state) {
        auto screen = openedDeliveryScreen();
        frame(*screen, target);
        shown = screen->products()->shownProducts();
        screen.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.counters["drawn"] = double(shown);
}
BENCHMARK(BM_DeliveryOrderOpen)->Unit(benchmark::kMillisecond);

// Takes no size argument, unlike the table order search, so it runs only at the default size of
// catalogue().
void BM_DeliveryOrderSearchKeystroke(benchmark::State& state) {
    CatalogueBench::catalogue();
    auto screen = openedDeliveryScreen();
    CatalogueBench::typeSearchKeystrokes(state, *screen, QStringLiteral("deliveryOrderSearch"));
    state.counters["matching"] = double(screen->products()->matchingProducts());
}
BENCHMARK(BM_DeliveryOrderSearchKeystroke)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Handed over as a callback, so runCatalogueBenchmarks decides when the registrations run.
    return CatalogueBench::runCatalogueBenchmarks(argc, argv, [] {
        registerAuth();
        registerProfile();
        registerSplash();
        registerCategory();
        registerTable();
        registerRestaurant();
        registerPos();
    });
}
