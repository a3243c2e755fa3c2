// The notification feed with 500 notifications over a month, in a 1366×768 window: what opening
// the screen costs to its finished picture, what a load that brought another feed costs to draw
// again, and a page of scrolling. The feed answers from memory at once, so the screen alone is
// measured.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>

#include "bench_main.h"
#include "features/notification/controllers/notification_controller.h"
#include "features/notification/domain/services/notification_service_interface.h"
#include "features/notification/screens/notification_screen.h"
#include "helper/get_di.h"
#include "screen_bench_environment.h"
#include "support/task_runner.h"

namespace {

constexpr int feedSize = 500;
const QSize windowSize(1366, 768);

// Neither coroutine awaits anything, and QCoro tasks start at once, so each task is already
// finished when its caller receives it.
class MemoryNotificationService final : public NotificationServiceInterface {
public:
    QList<NotificationModel> feed;
    std::optional<qint64> seen;

    QCoro::Task<std::optional<QList<NotificationModel>>> getNotificationList() override {
        // The answer is always engaged, so an empty feed comes back as an empty list and not as a
        // missing one. Being a copy, it also stays as it was when a benchmark puts another feed in
        // its place.
        std::optional<QList<NotificationModel>> answer = feed;
        co_return answer;
    }
    QCoro::Task<bool> deleteNotification(qint64) override { co_return true; }
    std::optional<qint64> getSeenNotificationCount() const override { return seen; }
    void saveSeenNotificationCount(qint64 count) override { seen = count; }
};

// Ids start at 1 + variant × count: with 500 notifications, variant 0 gives 1 to 500 and variant 1
// gives 501 to 1000, so the two feeds share no id. The rest of each entry depends on its position
// alone.
QList<NotificationModel> monthOfNotifications(int count, int variant) {
    static const char* types[] = {"new_order", "order_status", "payment_request", "general",
                                  "payment_saved"};
    const QDateTime newest(QDate(2024, 5, 31), QTime(23, 0));
    QList<NotificationModel> out;
    for (int i = 0; i < count; ++i) {
        NotificationModel n;
        n.id = i + 1 + variant * count;
        n.type = QString::fromLatin1(types[i % 5]);
        n.title = QStringLiteral("Pedido #%1 atualizado").arg(1000 + i);
        n.description = QStringLiteral(
                            "O pedido de Cliente %1 mudou de status e já pode ser "
                            "acompanhado pela tela de detalhes do pedido.")
                            .arg(i);
        // Only the first two types, new_order and order_status, get an order, with the same number
        // as in the title.
        if (i % 5 < 2) n.orderId = 1000 + i;
        // Newest first, 90 minutes apart, which is 16 a day: entry 499 falls 31 days and 4.5 hours
        // before the first, on 30 April at 18:30.
        n.createdAt =
            newest.addSecs(-qint64(i) * 5400).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        n.deletable = i % 3 != 0;
        out.append(n);
    }
    return out;
}

// Runs by hand what an event loop would do around a paint: pending layouts first, so the picture
// has its final geometry, then the deletions. Deferred deletes need their own call because
// processEvents() outside a running loop does not deliver them, and replaced widgets would pile up
// from one iteration to the next.
void frame(QWidget& screen, QPixmap& target) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    screen.render(&target);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The controller keeps to the service declared above it, so that order must stay: the service is
// built first and destroyed last. The constructor loads the first feed, so a screen from open()
// starts with data.
struct FeedBench {
    MemoryNotificationService service;
    NotificationController controller{service};

    FeedBench() {
        service.feed = monthOfNotifications(feedSize, 0);
        awaitTask(controller.getNotificationList());
        QCoreApplication::processEvents();
    }
    // The screen gets a bare pointer to this bench's controller, so it must be destroyed before
    // the bench. The benchmarks ensure this by declaring the bench first.
    std::unique_ptr<NotificationScreen> open() {
        NotificationScreenDeps deps;
        deps.notifications = &controller;
        auto screen = std::make_unique<NotificationScreen>(deps, false);
        screen->resize(windowSize);
        return screen;
    }
};

// From the screen's making to its first picture, with the feed the controller holds.
void BM_NotificationFeedOpen(benchmark::State& state) {
    FeedBench bench;
    QPixmap target(windowSize);
    for (auto _ : state) {
        auto screen = bench.open();
        frame(*screen, target);
        // Destroying the screen and clearing its leftovers happen inside the timed loop, and so
        // does the turn of events below.
        screen.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The load the screen started as it opened.
        QCoreApplication::processEvents();
    }
    state.counters["notifications"] = feedSize;
}
BENCHMARK(BM_NotificationFeedOpen)->Unit(benchmark::kMillisecond);

// A load that brought another feed of 500: every card drawn again.
void BM_NotificationFeedReload(benchmark::State& state) {
    FeedBench bench;
    auto screen = bench.open();
    QPixmap target(windowSize);
    // The first picture is drawn before the loop, so the cost of opening stays out of the figures.
    frame(*screen, target);
    int variant = 0;
    for (auto _ : state) {
        // The constructor loaded variant 0, so the first iteration brings variant 1 and each later
        // one swaps back: no id on screen is in the incoming feed.
        variant = 1 - variant;
        bench.service.feed = monthOfNotifications(feedSize, variant);
        awaitTask(bench.controller.getNotificationList());
        QCoreApplication::processEvents();
        frame(*screen, target);
    }
    state.counters["cards"] = double(screen->cards().size());
}
BENCHMARK(BM_NotificationFeedReload)->Unit(benchmark::kMillisecond);

void BM_NotificationFeedScrollPage(benchmark::State& state) {
    FeedBench bench;
    auto screen = bench.open();
    // Shown and given a turn of events so that the viewport and the scroll range are settled
    // before the pixmap and the steps are taken from them.
    screen->show();
    QCoreApplication::processEvents();
    auto* area = screen->findChild<QScrollArea*>(QStringLiteral("notificationList"));
    QWidget* viewport = area->viewport();
    QPixmap target(viewport->size());
    QScrollBar* bar = area->verticalScrollBar();
    for (auto _ : state) {
        const int next = bar->value() + bar->pageStep();
        // Jumps back to the top when a full step would pass the end. With a maximum of 2500 and a
        // step of 600 the positions are 600, 1200, 1800, 2400, then 0.
        bar->setValue(next > bar->maximum() ? 0 : next);
        viewport->render(&target);
    }
    state.counters["pages"] = double(bar->maximum()) / qMax(1, bar->pageStep());
}
BENCHMARK(BM_NotificationFeedScrollPage)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return benchMain<ScreenBenchEnvironment>(argc, argv, [] { Get::reset(); });
}
