// The coupon list with 300 coupons and the campaign filter over 300 campaigns, in a 1366×768
// window: the list drawn from what the controller holds to its finished picture, and the filter's
// change from "all" to "joined" and back. The services answer from memory, so the screens and the
// filter alone are measured.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>

#include "bench_main.h"
#include "features/campaign/controllers/campaign_controller.h"
#include "features/campaign/domain/repositories/campaign_repository_interface.h"
#include "features/campaign/domain/services/campaign_service.h"
#include "features/coupon/controllers/coupon_controller.h"
#include "features/coupon/domain/services/coupon_service_interface.h"
#include "features/coupon/screens/coupon_screen.h"
#include "features/coupon/widgets/coupon_card_widget.h"
#include "helper/get_di.h"
#include "screen_bench_environment.h"
#include "support/task_runner.h"

namespace {

constexpr int couponCount = 300;
constexpr int campaignCount = 300;
const QSize windowSize(1366, 768);

// The list must be filled before a controller asks for it. Only the listing has real data;
// details, adding, updating and deleting answer with nothing, and a status change reports success.
class MemoryCouponService final : public CouponServiceInterface {
public:
    QList<CouponBodyModel> coupons;

    QCoro::Task<std::optional<QList<CouponBodyModel>>> getCouponList() override {
        // Answers with a copy and keeps the member, because the list is asked for again while the
        // benchmark runs. QList shares its data, so the copy does not duplicate the 300 records.
        std::optional<QList<CouponBodyModel>> answer = coupons;
        co_return answer;
    }
    QCoro::Task<std::optional<CouponBodyModel>> getCouponDetails(qint64) override {
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<ResponseModel>> addCoupon(Json) override { co_return std::nullopt; }
    QCoro::Task<std::optional<ResponseModel>> updateCoupon(Json) override {
        co_return std::nullopt;
    }
    QCoro::Task<bool> changeStatus(qint64, int) override { co_return true; }
    QCoro::Task<std::optional<ResponseModel>> deleteCoupon(qint64) override {
        co_return std::nullopt;
    }
};

// Stands in one layer lower than the coupon double: the real CampaignService runs on top of it.
class MemoryCampaignRepository final : public CampaignRepositoryInterface {
public:
    QList<CampaignModel> campaigns;

    QCoro::Task<std::optional<QList<CampaignModel>>> getCampaignList() override {
        std::optional<QList<CampaignModel>> answer = campaigns;
        co_return answer;
    }
    QCoro::Task<bool> joinCampaign(qint64) override { co_return true; }
    QCoro::Task<bool> leaveCampaign(qint64) override { co_return true; }
};

// Builds the same coupons on every run, varied by position. The three kinds take turns, so 300
// coupons hold 100 of each: coupon 1 is a percentage, coupon 2 an amount, coupon 3 a free
// delivery, and coupon 4 a percentage again.
QList<CouponBodyModel> someCoupons(int count) {
    static const char* kinds[][2] = {
        {"default", "percent"}, {"default", "amount"}, {"free_delivery", "amount"}};
    QList<CouponBodyModel> out;
    for (int i = 0; i < count; ++i) {
        CouponBodyModel c;
        c.id = i + 1;
        c.code = QStringLiteral("PROMO%1").arg(i + 1);
        c.couponType = QString::fromLatin1(kinds[i % 3][0]);
        c.discountType = QString::fromLatin1(kinds[i % 3][1]);
        // Runs from 5 to 24 and then starts over.
        c.discount = 5 + i % 20;
        c.startDate = QStringLiteral("2026-12-01");
        c.expireDate = QStringLiteral("2027-01-31");
        c.totalUses = i % 40;
        // Every fifth coupon, beginning with the first, has status 0: 60 of the 300.
        c.status = i % 5 ? 1 : 0;
        out.append(c);
    }
    return out;
}

// Lays out, draws, then destroys what was marked for deletion. The order matters: pending layout
// requests have to be delivered before the drawing, or widgets may be painted at their old places.
void frame(QWidget& screen, QPixmap& target) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    screen.render(&target);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// From the screen's making to its first picture of 300 coupons the controller holds.
void BM_CouponListOpen(benchmark::State& state) {
    MemoryCouponService service;
    service.coupons = someCoupons(couponCount);
    CouponController controller(service);
    // Loaded once outside the timed loop, so that each screen opens on a list the controller
    // already has.
    awaitTask(controller.getCouponList());
    QPixmap target(windowSize);
    int cards = 0;
    for (auto _ : state) {
        CouponScreenDeps deps;
        deps.controller = &controller;
        auto screen = std::make_unique<CouponScreen>(std::move(deps));
        screen->resize(windowSize);
        // Drawn before the event loop is turned, so the time does not include events still queued
        // by the opening.
        frame(*screen, target);
        // Read while the screen still exists; it is destroyed on the next line.
        cards = int(screen->cards().size());
        screen.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The load the screen started as it opened.
        QCoreApplication::processEvents();
    }
    state.counters["cards"] = cards;
}
BENCHMARK(BM_CouponListOpen)->Unit(benchmark::kMillisecond);

// "joined" then "all" over 300 campaigns, a third of them joined.
void BM_CampaignFilter(benchmark::State& state) {
    MemoryCampaignRepository repository;
    for (int i = 0; i < campaignCount; ++i) {
        CampaignModel c;
        c.id = i + 1;
        c.title = QStringLiteral("Campanha %1").arg(i + 1);
        // True for i = 0, 3, ... 297, which makes 100 of the 300; that is the figure to expect in
        // the "joined" counter.
        c.isJoined = i % 3 == 0;
        repository.campaigns.append(c);
    }
    // Repository, service and controller are declared in the order they depend on each other, so
    // each outlives the one built on it.
    CampaignService service(repository);
    CampaignController controller(service);
    awaitTask(controller.getCampaignList());
    qsizetype joined = 0;
    for (auto _ : state) {
        // One iteration is two filter changes. The size is read between them, while the joined
        // list is in place, and ending on "all" gives the next iteration the same start.
        controller.filterCampaign(QStringLiteral("joined"));
        joined = controller.campaignList()->size();
        controller.filterCampaign(QStringLiteral("all"));
    }
    state.counters["joined"] = double(joined);
}
// Reported in microseconds, as no screen is drawn here.
BENCHMARK(BM_CampaignFilter)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return benchMain<ScreenBenchEnvironment>(argc, argv, [] { Get::reset(); });
}
