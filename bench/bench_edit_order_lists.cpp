// Opening the editor of a placed order of 40 lines: each line's product is asked of the back end
// (at most 4 requests at once, the rest queued) and the line redrawn as its answer arrives. What
// is measured is the opening to its first picture and, while the lines resolve, the longest
// frame: the work one turn of the event loop does (the answers that arrived, the lines rebuilt)
// with the window drawn after it.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>

#include <algorithm>

#include "bench_main.h"
#include "features/crediario/crediario_registration.h"
#include "features/delivery_fee/delivery_fee_registration.h"
#include "features/delivery_order/screens/delivery_order_routes.h"
#include "features/delivery_order/screens/edit_delivery_order_screen.h"
#include "features/order/controllers/order_controller.h"
#include "features/order/order_registration.h"
#include "features/restaurant/restaurant_registration.h"
#include "helper/get_di.h"
#include "screen_bench_environment.h"
#include "support/wiring_fixture.h"
#include "util/app_constants.h"
#include "util/json.h"

namespace {

constexpr int lineCount = 40;
constexpr int answerMs = 5;
const QSize windowSize(1366, 768);

Json productOf(qint64 id) {
    Json addOns = Json::array();
    for (int a = 0; a < 8; ++a)
        addOns.push_back(
            {{"id", 100 + a}, {"name", "Adicional " + std::to_string(a)}, {"price", 2}});
    Json sizes = Json::array({{{"label", "Média"}}, {{"label", "Grande"}}, {{"label", "Família"}}});
    return Json{
        {"id", id},
        {"name", "Pizza " + std::to_string(id)},
        {"price", 40},
        {"add_ons", addOns},
        {"variations", Json::array({{{"name", "Tamanho"}, {"max", "1"}, {"values", sizes}}})}};
}

Json linesOf(int count) {
    Json lines = Json::array();
    for (int i = 0; i < count; ++i)
        lines.push_back(
            {{"id", i + 1},
             {"food_id", 1000 + i},
             {"order_id", 31},
             {"price", 45},
             {"quantity", 1 + i % 3},
             {"food_details", {{"id", 1000 + i}, {"name", "Pizza " + std::to_string(i)}}},
             {"variation", Json::array({{{"type", "Grande"}}})},
             {"add_ons", Json::array({{{"name", "Adicional 1"}, {"price", 2}, {"quantity", 1}},
                                      {{"name", "Adicional 5"}, {"price", 2}, {"quantity", 2}}})},
             {"note", "sem cebola"}});
    return lines;
}

void BM_EditOrderOpen40Lines(benchmark::State& state) {
    WiringFixture wiring;
    wiring.signIn(QStringLiteral("token"));
    BackendDouble& backend = wiring.backend();
    const Json lines = linesOf(lineCount);
    const QString prefix = AppConstants::productDetailsUri + QLatin1Char('/');
    backend.respond("GET", QStringLiteral("/api/v1/vendor/order-details"),
                    ScriptedResponse::json(200, lines));
    backend.onPrefix("GET", prefix, [prefix](const RecordedRequest& r) {
        // A server that takes a few milliseconds per product, as a real one does.
        return ScriptedResponse::json(200, productOf(r.path.mid(prefix.size()).toLongLong()))
            .delayed(answerMs);
    });
    registerRestaurant();
    registerOrder();
    registerCrediario();
    registerDeliveryFee();
    OrderController& orders = Get::find<OrderController>();
    orders.getOrderDetails(31);
    if (!runUntil([&orders] { return orders.orderDetailsList().has_value(); })) {
        state.SkipWithError("the lines never came");
        return;
    }
    Json order{{"id", 31},
               {"order_type", "delivery"},
               {"order_status", "processing"},
               {"delivery_address", {{"address", "Rua das Flores, 10 - Centro"}}}};
    const OrderModel model = OrderModel::fromJson(order);
    double longest = 0;
    double opening = 0;
    int frames = 0;
    qint64 queued = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        EditDeliveryOrderScreen screen(editDeliveryOrderScreenDeps(), model);
        screen.resize(windowSize);
        screen.show();
        // The first picture: the layouts, then the paint of the whole window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        screen.repaint();
        opening = std::max(opening, clock.nsecsElapsed() / 1e6);
        queued = std::max<qint64>(queued, wiring.client().requestsWaiting());
        while (screen.model()->form().anyResolving()) {
            QElapsedTimer turn;
            turn.start();
            // One turn as the window runs it: the answers that arrived, the lines they change,
            // the layouts and the paint of what changed.
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
            longest = std::max(longest, turn.nsecsElapsed() / 1e6);
            ++frames;
        }
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        screen.hide();
    }
    state.counters["open_ms"] = opening;
    state.counters["longest_frame_ms"] = longest;
    state.counters["frames"] = double(frames) / double(state.iterations());
    state.counters["queued_at_open"] = double(queued);
    wiring.settle();
}
BENCHMARK(BM_EditOrderOpen40Lines)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
    return benchMain<ScreenBenchEnvironment>(argc, argv, [] { Get::reset(); });
}
