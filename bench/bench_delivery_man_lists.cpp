// The restaurant's couriers in a 1366×768 window: 300 couriers drawn in the list and in the grid
// from what the controller holds to the finished picture, the switch between the two, and a
// details page whose courier has 1,000 reviews, opened to its first picture. The service answers
// from memory, so the screens alone are measured.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>

#include "bench_main.h"
#include "features/deliveryman/controllers/delivery_man_controller.h"
#include "features/deliveryman/domain/services/deliveryman_service_interface.h"
#include "features/deliveryman/screens/delivery_man_details_screen.h"
#include "features/deliveryman/screens/delivery_man_screen.h"
#include "helper/get_di.h"
#include "screen_bench_environment.h"
#include "support/task_runner.h"

namespace {

constexpr int courierCount = 300;
constexpr int reviewCount = 1000;
const QSize windowSize(1366, 768);

class MemoryDeliveryManService final : public DeliverymanServiceInterface {
public:
    QList<DeliveryManModel> couriers;
    QList<ReviewModel> reviews;

    QCoro::Task<std::optional<QList<DeliveryManModel>>> getDeliveryManList() override {
        std::optional<QList<DeliveryManModel>> answer = couriers;
        co_return answer;
    }
    QCoro::Task<std::optional<QList<DeliveryManListModel>>> getAvailableDeliveryManList() override {
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<QList<ReviewModel>>> getDeliveryManReviews(qint64) override {
        std::optional<QList<ReviewModel>> answer = reviews;
        co_return answer;
    }
    QCoro::Task<bool> updateDeliveryManStatus(qint64, int) override { co_return true; }
    QCoro::Task<bool> deleteDeliveryMan(qint64) override { co_return true; }
    QCoro::Task<bool> addDeliveryMan(DeliveryManModel, QString, bool, DeliveryManUploads) override {
        co_return true;
    }
    QCoro::Task<bool> assignDeliveryMan(qint64, qint64) override { co_return true; }
};

DeliveryManModel someCourier(int i) {
    DeliveryManModel m;
    m.id = i + 1;
    m.fName = QStringLiteral("Entregador");
    m.lName = QString::number(i + 1);
    m.image = QStringLiteral("entregador_%1.png").arg(i + 1);
    m.status = i % 7 != 0;
    m.active = i % 3 ? 1 : 0;
    m.ordersCount = i * 3;
    m.avgRating = 3.5 + (i % 15) / 10.0;
    m.ratingCount = i % 90;
    m.cashInHands = 12.5 * (i % 9);
    return m;
}

QList<ReviewModel> someReviews(int count) {
    QList<ReviewModel> out;
    for (int i = 0; i < count; ++i) {
        ReviewModel r;
        r.id = i + 1;
        r.comment = QStringLiteral("Entrega rápida e cuidadosa, pedido %1.").arg(i + 1);
        r.rating = 1 + i % 5;
        Customer c;
        c.id = 100 + i;
        c.fName = QStringLiteral("Cliente");
        c.lName = QString::number(i + 1);
        r.customer = c;
        out.append(r);
    }
    return out;
}

void frame(QWidget& screen, QPixmap& target) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    screen.render(&target);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

struct CourierBench {
    MemoryDeliveryManService service;
    DeliveryManController controller{service};

    CourierBench() {
        for (int i = 0; i < courierCount; ++i) service.couriers.append(someCourier(i));
        service.reviews = someReviews(reviewCount);
        awaitTask(controller.getDeliveryManList());
    }
    DeliveryManScreenDeps deps() {
        DeliveryManScreenDeps d;
        d.controller = &controller;
        return d;
    }
};

// From the screen's making to its first picture of the 300 couriers held, as a list or a grid.
void BM_DeliveryManListOpen(benchmark::State& state) {
    CourierBench bench;
    const bool grid = state.range(0) == 1;
    QPixmap target(windowSize);
    for (auto _ : state) {
        auto screen = std::make_unique<DeliveryManScreen>(bench.deps());
        screen->resize(windowSize);
        if (grid) screen->setGrid(true);
        frame(*screen, target);
        screen.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The loads the screen started.
        QCoreApplication::processEvents();
    }
    state.SetLabel(grid ? "grid" : "list");
}
BENCHMARK(BM_DeliveryManListOpen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One switch of the open screen, list to grid or back, to its next picture.
void BM_DeliveryManListSwitch(benchmark::State& state) {
    CourierBench bench;
    QPixmap target(windowSize);
    auto screen = std::make_unique<DeliveryManScreen>(bench.deps());
    screen->resize(windowSize);
    frame(*screen, target);
    for (auto _ : state) {
        screen->setGrid(!screen->isGrid());
        frame(*screen, target);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_DeliveryManListSwitch)->Unit(benchmark::kMillisecond);

// A details page to its first picture with the courier's 1,000 reviews shown.
void BM_DeliveryManDetailsOpen(benchmark::State& state) {
    CourierBench bench;
    QPixmap target(windowSize);
    int rows = 0;
    for (auto _ : state) {
        auto page = std::make_unique<DeliveryManDetailsScreen>(bench.deps(),
                                                               bench.service.couriers.first());
        page->resize(windowSize);
        // The reviews arrive from memory; the page follows them on its next turn.
        QCoreApplication::processEvents();
        frame(*page, target);
        rows = bench.controller.reviewList() ? int(bench.controller.reviewList()->size()) : 0;
        page.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.counters["reviews"] = rows;
}
BENCHMARK(BM_DeliveryManDetailsOpen)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return benchMain<ScreenBenchEnvironment>(argc, argv, [] { Get::reset(); });
}
