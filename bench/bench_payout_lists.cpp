// The wallet's payout side at a busy restaurant's size, in a 1366×768 window: the saved-method
// list of 200 methods (20 pages) drawn from what the controller holds to its first frame; the
// payout-method check reading the 20 pages from the back-end double over loopback; and the payout
// report with its cards and rows drawn to its first frame.
#include <benchmark/benchmark.h>

#include <QPixmap>
#include <QUrlQuery>

#include "bench_main.h"
#include "features/disbursement/controllers/disbursement_controller.h"
#include "features/disbursement/disbursement_registration.h"
#include "features/disbursement/helpers/disbursement_helper.h"
#include "features/disbursement/screens/disbursement_screen.h"
#include "features/disbursement/screens/withdraw_method_screen.h"
#include "features/splash/controllers/splash_controller.h"
#include "features/splash/splash_registration.h"
#include "helper/get_di.h"
#include "interface/server_config.h"
#include "screen_bench_environment.h"
#include "support/program_assets.h"
#include "support/task_runner.h"
#include "support/wiring_fixture.h"
#include "util/app_constants.h"
#include "util/json.h"

namespace {

// The benchmarks share one PayoutSide, built on first use, whose controller is filled from a
// scripted back end before any timing starts. The drawing ones then make a new screen per round
// over that controller, paint it into a pixmap and destroy it, while the check asks a helper over
// the same controller for its answer. The teardown given to benchMain frees the shared side and
// resets the Get registry.
const QSize windowSize(1366, 768);
constexpr int savedMethodCount = 200;

// Builds one page of ten in the list's reply. Pages count from 1, so offset must be at least 1:
// page 1 holds ids 1 to 10, page 20 holds ids 191 to 200, and page 21 has no methods but still
// reports a total of 200. Only id 200 is the default, so a reader looking for the default method
// has to go as far as the last page.
Json methodPage(int offset) {
    Json methods = Json::array();
    for (int i = (offset - 1) * 10; i < savedMethodCount && i < offset * 10; ++i)
        methods.push_back(
            {{"id", i + 1},
             {"method_name", i % 2 ? "PIX" : "Conta bancária"},
             {"method_fields",
              Json::array({{{"user_input", "bank_name"}, {"user_data", "Banco do Brasil"}},
                           {{"user_input", "account_no"}, {"user_data", std::to_string(1000 + i)}},
                           {{"user_input", "holder_name"}, {"user_data", "Maria Souza"}}})},
             {"is_default", i == savedMethodCount - 1 ? 1 : 0}});
    return {{"total_size", savedMethodCount},
            {"limit", "10"},
            {"offset", std::to_string(offset)},
            {"methods", methods}};
}

// Ten payouts whose statuses take turns by i % 3: row 0 is completed, row 1 pending, row 2
// canceled, and row 9 completed again.
Json payoutReport() {
    const char* statuses[] = {"completed", "pending", "canceled"};
    Json payouts = Json::array();
    for (int i = 0; i < 10; ++i) {
        Json payout = {{"id", 900 + i},
                       {"disbursement_amount", 150.5 + i},
                       {"status", statuses[i % 3]},
                       {"created_at", "2024-05-19T14:30:00.000000Z"}};
        // Row 3 lacks the key altogether, rather than holding null, so the drawing also meets a
        // payout without a method.
        if (i != 3) payout["withdraw_method"] = {{"id", i}, {"method_name", "PIX"}};
        payouts.push_back(std::move(payout));
    }
    return {
        {"pending", 1250.75}, {"completed", 8420}, {"canceled", 310.2}, {"disbursements", payouts}};
}

// Owns the fixture and leaves the controller loaded. The order in the constructor matters: the
// registrations come before the Get::find calls that rely on them, and the back end's answers are
// scripted before the two awaited requests that need them.
struct PayoutSide {
    WiringFixture wiring;

    PayoutSide() {
        wiring.signIn(QStringLiteral("token-da-maria"));
        registerSplash();
        registerDisbursement();
        ProgramAssets::installTexts();
        ConfigModel config;
        config.disbursementType = QStringLiteral("automated");
        Get::find<SplashController>().setConfigModel(config);
        // A handler rather than a fixed answer, because the reply depends on the page asked for:
        // offset=3 gives ids 21 to 30.
        wiring.backend().on(
            "GET", AppConstants::disbursementMethodListUri, [](const RecordedRequest& r) {
                const int offset =
                    QUrlQuery(r.query).queryItemValue(QStringLiteral("offset")).toInt();
                return ScriptedResponse::json(200, methodPage(offset));
            });
        wiring.backend().respond("GET", QStringLiteral("/api/v1/vendor/get-disbursement-report"),
                                 ScriptedResponse::json(200, payoutReport()));
        // Both loads finish here, so the drawing benchmarks start from data already held and do
        // not time this first fetch.
        awaitTask(controller().getDisbursementMethodList());
        awaitTask(controller().getDisbursementReport());
    }
    DisbursementController& controller() { return Get::find<DisbursementController>(); }
};

// A plain pointer, so that main's teardown chooses when the fixture dies instead of leaving it to
// static destruction at exit.
PayoutSide* held = nullptr;

// Benchmarks call this before their loop, which keeps the cost of the first build out of the
// samples. Later callers get the same object, with whatever state earlier ones left in its
// controller.
PayoutSide& payoutSide() {
    if (!held) held = new PayoutSide;
    return *held;
}

// Pending layouts are delivered before the painting, and deferred deletions after it, since no
// running event loop would deliver them between rounds.
void frame(QWidget& screen, QPixmap& target) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    screen.render(&target);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// From the list's making to its first picture of the 200 methods the controller holds.
void BM_SavedMethodListDraw(benchmark::State& state) {
    PayoutSide& side = payoutSide();
    QPixmap target(windowSize);
    qsizetype cards = 0;
    for (auto _ : state) {
        WithdrawMethodScreenDeps deps;
        // The controller is only borrowed and outlives each screen; the deps are filled anew every
        // round because the screen's constructor takes them by move.
        deps.disbursement = &side.controller();
        auto screen = std::make_unique<WithdrawMethodScreen>(std::move(deps), false);
        // The screen is sized but not shown: render() can paint a hidden widget, so no window has
        // to be mapped.
        screen->resize(windowSize);
        frame(*screen, target);
        // Counted right after the first frame, so the counter tells how many cards existed by
        // then, which can be fewer than 200.
        cards = screen->cards().size();
        // The destruction and the deletions it posts are timed too, as nothing pauses the clock
        // here.
        screen.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.counters["cards"] = double(cards);
}
BENCHMARK(BM_SavedMethodListDraw)->Unit(benchmark::kMillisecond);

// To all 200 cards made, a window's worth per turn of the event loop.
void BM_SavedMethodListComplete(benchmark::State& state) {
    PayoutSide& side = payoutSide();
    QPixmap target(windowSize);
    for (auto _ : state) {
        WithdrawMethodScreenDeps deps;
        deps.disbursement = &side.controller();
        auto screen = std::make_unique<WithdrawMethodScreen>(std::move(deps), false);
        screen->resize(windowSize);
        // The first frame alone need not bring all the cards, so the loop below turns the event
        // loop until there are 200. It has no time-out: the controller must hold the full list, or
        // the loop would not end.
        frame(*screen, target);
        while (screen->cards().size() < savedMethodCount) QCoreApplication::processEvents();
        screen.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(BM_SavedMethodListComplete)->Unit(benchmark::kMillisecond);

// The check's reading of the 20 pages from the double, to its answer.
void BM_PayoutCheckReading(benchmark::State& state) {
    PayoutSide& side = payoutSide();
    DisbursementHelper helper(side.controller(), Get::tryFind<ServerConfig>(), {});
    bool warns = true;
    for (auto _ : state) warns = awaitTask(helper.enableDisbursementWarningMessage(true, true));
    // Worked out from the constant, 200 / 10 = 20, and not counted from the requests made.
    state.counters["pages"] = double(savedMethodCount / 10);
    state.counters["warns"] = warns ? 1 : 0;
}
BENCHMARK(BM_PayoutCheckReading)->Unit(benchmark::kMillisecond);

// From the report's making to its first picture, the report held.
void BM_PayoutReportDraw(benchmark::State& state) {
    PayoutSide& side = payoutSide();
    QPixmap target(windowSize);
    for (auto _ : state) {
        DisbursementScreenDeps deps;
        deps.disbursement = &side.controller();
        auto screen = std::make_unique<DisbursementScreen>(std::move(deps));
        screen->resize(windowSize);
        frame(*screen, target);
        screen.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The reload the screen started as it opened, outside the measure.
        state.PauseTiming();
        awaitTask(side.controller().getDisbursementReport());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PayoutReportDraw)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The side goes before Get::reset(), so the fixture is destroyed while the registry still
    // stands. If a filter left payoutSide() uncalled, held is null and the delete does nothing.
    return benchMain<ScreenBenchEnvironment>(argc, argv, [] {
        delete held;
        held = nullptr;
        Get::reset();
    });
}
