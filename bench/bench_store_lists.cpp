// The store's own screens at a large store's size, in a 1366×768 window. The settings form with
// three languages, 300 cuisines to choose from and 500 characteristic suggestions: opening it to
// its first frame, and one keystroke in either picker with the offers drawn. The store page with
// 1,200 products and 2,000 reviews: its first frame, a switch of tabs, and a scroll step.
#include <benchmark/benchmark.h>

#include <QLineEdit>
#include <QPixmap>

#include <QScrollBar>
#include <QTabBar>
#include "bench_main.h"
#include "common/widgets/search_chip_picker.h"

#include "features/category/category_registration.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/profile/profile_registration.h"
#include "features/restaurant/controllers/restaurant_controller.h"
#include "features/restaurant/controllers/store_settings_controller.h"
#include "features/restaurant/restaurant_registration.h"
#include "features/restaurant/screens/restaurant_routes.h"
#include "features/restaurant/screens/restaurant_screen.h"
#include "features/restaurant/screens/restaurant_settings_screen.h"
#include "features/splash/controllers/splash_controller.h"
#include "features/splash/splash_registration.h"
#include "helper/get_di.h"
#include "screen_bench_environment.h"
#include "support/catalogue_fixture.h"
#include "support/program_assets.h"
#include "support/task_runner.h"
#include "support/wiring_fixture.h"
#include "util/app_constants.h"
#include "util/json.h"

namespace {

// Shared by the screens and by the pixmaps they are rendered into, so a frame covers the whole
// window with nothing clipped.
const QSize windowSize(1366, 768);

// Names take their stem from i % 10, so id 1 is "Árabe 1" and every tenth id is a "Pizza": 30 of
// the 300. Every seventh id has status 0, which leaves 26 pizzas with status 1. The ids that
// store() refers to, 1, 12 and 33, all have status 1.
Json cuisineList() {
    static const char* const stems[] = {"Pizza", "Árabe",   "Japonesa", "Brasileira", "Lanches",
                                        "Açaí",  "Mineira", "Doces",    "Massas",     "Saudável"};
    Json list = Json::array();
    for (int i = 1; i <= 300; ++i) {
        list.push_back({{"id", i},
                        {"name", std::string(stems[i % 10]) + " " + std::to_string(i)},
                        {"status", i % 7 == 0 ? 0 : 1}});
    }
    return {{"Cuisines", list}};
}

// Plain strings, kept distinct by their number. The stem comes from i % 5, so 5 gives "Wi-Fi 5"
// and 4 gives "Pet friendly 4", the two characteristics store() already has. Changing the stems or
// their order breaks that match.
Json suggestionList() {
    static const char* const stems[] = {"Wi-Fi", "Aceita cartão", "Estacionamento", "Espaço kids",
                                        "Pet friendly"};
    Json list = Json::array();
    for (int i = 1; i <= 500; ++i)
        list.push_back(std::string(stems[i % 5]) + " " + std::to_string(i));
    return list;
}

// Ratings run evenly from 1 to 5, 400 reviews each. The food number wraps at 1200, so reviews 1
// and 1201 name the same food.
Json reviewList() {
    Json list = Json::array();
    for (int i = 1; i <= 2000; ++i) {
        list.push_back({{"id", i},
                        {"comment", "Chegou quente e bem embalado, pedido " + std::to_string(i)},
                        {"rating", 1 + i % 5},
                        {"food_name", "Pizza nº " + std::to_string(i % 1200)},
                        {"customer_name", "Cliente " + std::to_string(i)}});
    }
    return list;
}

// Serves both as the restaurant inside the profile answer and as the record handed straight to the
// settings form, so the two agree. Day 1 has two opening periods with a gap from 12:00 to 18:00.
Restaurant store() {
    return Restaurant::fromJson(Json::parse(R"({
        "id": 10, "name": "Cantina da Maria", "phone": "+551133334444", "minimum_order": 25,
        "self_delivery_system": 1, "delivery": true, "cutlery": false, "take_away": true,
        "order_subscription_active": false, "veg": 1, "non_veg": 1,
        "characteristics": ["Wi-Fi 5", "Pet friendly 4"],
        "cuisine": [{"id": 1}, {"id": 12}, {"id": 33}],
        "schedules": [{"id": 1, "day": 1, "opening_time": "08:00:00", "closing_time": "12:00:00"},
                      {"id": 2, "day": 1, "opening_time": "18:00:00", "closing_time": "23:00:00"}]})"));
}

// The signed-in store that all the benchmarks share. The constructor's order matters: controllers
// are registered before Get::find looks them up, and the profile answer is scripted before the
// profile is asked for. The answers are set once here, and no benchmark replaces them.
struct StoreForm {
    WiringFixture wiring;

    StoreForm() {
        wiring.signIn(QStringLiteral("token-da-maria"));
        registerSplash();
        registerProfile();
        registerCategory();
        registerRestaurant();
        ProgramAssets::installTexts();
        Get::find<SplashController>().setConfigModel(ConfigModel::fromJson(Json::parse(R"({
            "language": [{"key": "pt-BR", "value": "Português"}, {"key": "en", "value": "English"},
                         {"key": "es", "value": "Español"}],
            "toggle_veg_non_veg": true, "extra_packaging_charge": true, "schedule_order": true,
            "instant_order": true, "take_away": true, "timeformat": "24"})")));
        BackendDouble& backend = wiring.backend();
        backend.respond("GET", QStringLiteral("/api/v1/cuisine"),
                        ScriptedResponse::json(200, cuisineList()));
        backend.respond("GET", QStringLiteral("/api/v1/vendor/get-characteristic-suggestion"),
                        ScriptedResponse::json(200, suggestionList()));
        Json profile{{"id", 1}, {"translations", Json::array()}};
        profile["restaurants"] = Json::array({store().toJson()});
        // Added to the JSON by hand, since the record in store() sets neither section.
        profile["restaurants"][0]["reviews_section"] = true;
        profile["restaurants"][0]["food_section"] = true;
        backend.respond("GET", AppConstants::profileUri, ScriptedResponse::json(200, profile));
        // Awaited, so the profile request has ended before any benchmark opens a screen.
        awaitTask(Get::find<ProfileController>().getProfile());
        const Json products = CatalogueFixture::products();
        backend.respond("GET", AppConstants::productListUri,
                        ScriptedResponse::json(
                            200, CatalogueFixture::page(products, 1, 100, QStringLiteral("all"))));
        backend.respond("GET", QStringLiteral("/api/v1/vendor/product/reviews"),
                        ScriptedResponse::json(200, reviewList()));
    }
};

// Benchmark functions receive only their state, so they reach the shared store through this
// pointer. It is set only while main runs the benchmarks.
StoreForm* form = nullptr;

// Draws one frame without waiting for the window system. Pending layout requests are delivered
// first, so the render sees the new geometry. Deferred deletions are sent explicitly because a
// plain processEvents outside a running event loop does not carry them out, and discarded widgets
// would pile up from one iteration to the next.
void frame(QWidget& screen, QPixmap& target) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    screen.render(&target);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Sized before it is shown, so the first layout is already made for the window measured. The
// caller owns the screen.
std::unique_ptr<RestaurantSettingsScreen> openedScreen() {
    auto screen = std::make_unique<RestaurantSettingsScreen>(store(), restaurantScreenDeps());
    screen->resize(windowSize);
    screen->show();
    QCoreApplication::processEvents();
    return screen;
}

// From the route's record to the first frame; the cuisine and suggestion loads it starts answer
// after it, outside the time taken.
void BM_StoreSettingsOpen(benchmark::State& state) {
    // Made outside the loop, so its allocation is not part of the time.
    QPixmap target(windowSize);
    for (auto _ : state) {
        auto screen = openedScreen();
        frame(*screen, target);
        state.PauseTiming();
        // The loads settle while the screen still exists, and the screen is then destroyed with
        // the clock stopped, so neither its late answers nor its teardown reach the next
        // iteration's time.
        form->wiring.settle();
        screen.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StoreSettingsOpen)->Unit(benchmark::kMillisecond);

// One more letter of the word, then back to none, in turn: each keystroke filters the whole
// list and draws the offers.
void typeInPicker(benchmark::State& state,
                  SearchChipPicker* (RestaurantSettingsScreen::*picker)() const,
                  const QString& word) {
    auto screen = openedScreen();
    // The lists must have arrived before typing starts, or the first keystrokes would filter
    // nothing.
    form->wiring.settle();
    QPixmap target(windowSize);
    QLineEdit* field = ((*screen).*picker)()->field();
    int typed = 0;
    int offered = 0;
    for (auto _ : state) {
        // For "pizza" this runs 1, 2, 3, 4, 5, 0 and round again: "p" up to "pizza", then an empty
        // field, six steps in a cycle.
        typed = (typed + 1) % (int(word.size()) + 1);
        field->setText(word.left(typed));
        frame(*screen, target);
        // The largest number over the run is kept, because the last iteration may stop at any
        // length of the word, the empty field included.
        offered = std::max(offered, int(((*screen).*picker)()->currentOffers().size()));
    }
    state.counters["most_offered"] = double(offered);
}

void BM_CuisineKeystroke(benchmark::State& state) {
    typeInPicker(state, &RestaurantSettingsScreen::cuisinePicker, QStringLiteral("pizza"));
}
BENCHMARK(BM_CuisineKeystroke)->Unit(benchmark::kMillisecond);

void BM_CharacteristicKeystroke(benchmark::State& state) {
    // Typed without the cedilla, while the 100 suggestions of that stem are spelt "Espaço kids".
    typeInPicker(state, &RestaurantSettingsScreen::characteristicPicker, QStringLiteral("espaco"));
}
BENCHMARK(BM_CharacteristicKeystroke)->Unit(benchmark::kMillisecond);

std::unique_ptr<RestaurantScreen> openedPanel() {
    auto screen = std::make_unique<RestaurantScreen>(restaurantScreenDeps());
    screen->resize(windowSize);
    screen->show();
    QCoreApplication::processEvents();
    return screen;
}

// With the products and the reviews held from an earlier visit, as the dashboard's centre page
// finds them; the reloads it starts answer outside the time taken.
void BM_StorePanelOpen(benchmark::State& state) {
    // This first screen exists only to start the loads and is gone before timing begins. What they
    // bring stays in the controllers, where the timed screens find it.
    auto warm = openedPanel();
    form->wiring.settle();
    warm.reset();
    QPixmap target(windowSize);
    for (auto _ : state) {
        auto screen = openedPanel();
        frame(*screen, target);
        state.PauseTiming();
        form->wiring.settle();
        screen.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    // Read from the controller, not from a screen, as the last screen is already destroyed. It is
    // 0 when no list is held.
    state.counters["reviews"] = double(
        Get::find<StoreSettingsController>().reviewList().value_or(QList<ReviewModel>()).size());
}
BENCHMARK(BM_StorePanelOpen)->Unit(benchmark::kMillisecond);

void BM_StorePanelSwitchTabs(benchmark::State& state) {
    auto screen = openedPanel();
    form->wiring.settle();
    QPixmap target(windowSize);
    int tab = 0;
    for (auto _ : state) {
        // Goes 1, 0, 1, so each iteration really changes the tab. Setting the index already
        // current would switch nothing.
        tab = 1 - tab;
        screen->tabBar()->setCurrentIndex(tab);
        frame(*screen, target);
    }
}
BENCHMARK(BM_StorePanelSwitchTabs)->Unit(benchmark::kMillisecond);

// One step of the page's scroll down the 2,000 reviews and back at the end, each drawn.
void BM_StorePanelScrollReviews(benchmark::State& state) {
    auto screen = openedPanel();
    form->wiring.settle();
    screen->tabBar()->setCurrentIndex(1);
    QPixmap target(windowSize);
    // An untimed frame, so that the cost of first showing the reviews stays out of the scroll
    // steps.
    frame(*screen, target);
    QScrollBar* bar = screen->page()->verticalScrollBar();
    for (auto _ : state) {
        // With a maximum of 1000 the positions are 0, 300, 600, 900 and then 0 again. With a
        // maximum under 300 the bar would stay at 0 and nothing would scroll.
        bar->setValue(bar->value() + 300 > bar->maximum() ? 0 : bar->value() + 300);
        frame(*screen, target);
    }
    state.counters["page_height"] = double(bar->maximum());
}
BENCHMARK(BM_StorePanelScrollReviews)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    const ScreenBenchEnvironment screens(argc, argv);
    // Declared after the environment, so it is destroyed before it. The pointer is cleared before
    // either goes.
    StoreForm held;
    form = &held;
    const int code = runBenchmarks(argc, argv);
    form = nullptr;
    return code;
}
