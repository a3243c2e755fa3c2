// The wallet of a busy restaurant: 2,000 withdraw requests and 5,000 payments held in memory, in
// a 1366×768 window. What opening the wallet costs to its first picture, what a status filter
// costs with the history open, what opening the payment history of 5,000 rows costs, and a frame
// of its scrolling. The services answer at once, so the screens alone are measured.
#include <benchmark/benchmark.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QPixmap>
#include <QScrollBar>

#include "bench_main.h"
#include "common/widgets/entity_grid_view.h"
#include "features/payment/controllers/payment_controller.h"
#include "features/payment/domain/services/payment_service_interface.h"
#include "features/payment/screens/payment_history_screen.h"
#include "features/payment/screens/wallet_screen.h"
#include "features/payment/screens/withdraw_request_history_screen.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/profile/domain/services/profile_service_interface.h"
#include "helper/get_di.h"
#include "screen_bench_environment.h"
#include "support/task_runner.h"

namespace {

constexpr int requestCount = 2000;
constexpr int paymentCount = 5000;
const QSize windowSize(1366, 768);

class MemoryPaymentService final : public PaymentServiceInterface {
public:
    QList<WithdrawModel> requests;
    QList<Transactions> payments;

    // Copies: a task's promise moves what it is handed out of it.
    QCoro::Task<QList<WithdrawModel>> getWithdrawList() override {
        QList<WithdrawModel> answer = requests;
        co_return answer;
    }
    QCoro::Task<std::optional<QList<WidthDrawMethodModel>>> getWithdrawMethodList() override {
        co_return QList<WidthDrawMethodModel>{};
    }
    QCoro::Task<std::optional<QList<Transactions>>> getWalletPaymentList() override {
        std::optional<QList<Transactions>> answer = payments;
        co_return answer;
    }
    QCoro::Task<bool> makeWalletAdjustment() override { co_return true; }
    QCoro::Task<ResponseModel> makeCollectCashPayment(QString, double) override {
        co_return ResponseModel(false, std::nullopt);
    }
    QCoro::Task<bool> updateBankInfo(BankInfoBodyModel) override { co_return true; }
    QCoro::Task<bool> requestWithdraw(Json) override { co_return true; }
};

class MemoryProfileService final : public ProfileServiceInterface {
public:
    ProfileModel profile;

    QCoro::Task<std::optional<ProfileModel>> getProfileInfo() override {
        std::optional<ProfileModel> answer = profile;
        co_return answer;
    }
    QCoro::Task<bool> updateProfile(ProfileModel, std::optional<QString>) override {
        co_return true;
    }
    QCoro::Task<ResponseModel> deleteVendor() override {
        co_return ResponseModel(false, std::nullopt);
    }
    QCoro::Task<bool> updateThemeColor(QString) override { co_return true; }
    QCoro::Task<std::optional<QString>> getMyThemeColor() override { co_return std::nullopt; }
    bool isNotificationActive() const override { return true; }
    void setNotificationActive(bool) override {}
    QString getUserToken() const override { return {}; }
};

QList<WithdrawModel> manyRequests() {
    static const char* statuses[] = {"Pending", "Approved", "Denied", "approved"};
    static const char* banks[] = {"Banco do Brasil", "Itaú", "Nubank", "Caixa"};
    QList<WithdrawModel> out;
    for (int i = 0; i < requestCount; ++i) {
        WithdrawModel w;
        w.id = i + 1;
        w.amount = 100.0 + i;
        w.status = QString::fromLatin1(statuses[i % 4]);
        w.bankName = QString::fromLatin1(banks[i % 4]);
        w.requestedAt =
            QStringLiteral("2024-05-%1 10:30:00").arg(1 + i % 28, 2, 10, QLatin1Char('0'));
        out.append(w);
    }
    return out;
}

QList<Transactions> manyPayments() {
    QList<Transactions> out;
    for (int i = 0; i < paymentCount; ++i) {
        Transactions t;
        t.id = i + 1;
        t.amount = 20.5 + i;
        t.method = i % 2 ? QStringLiteral("digital_payment") : QStringLiteral("mercadopago");
        t.paymentTime = QStringLiteral("02 May 2024 10:15");
        out.append(t);
    }
    return out;
}

void frame(QWidget& screen, QPixmap& target) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    screen.render(&target);
}

struct WalletBench {
    MemoryPaymentService payments;
    MemoryProfileService profiles;
    PaymentController controller{payments, [] { return nullptr; }};
    ProfileController profile{profiles};

    WalletBench() {
        payments.requests = manyRequests();
        payments.payments = manyPayments();
        profiles.profile.balance = 2350.75;
        profiles.profile.cashInHands = 120.5;
        profiles.profile.dynamicBalance = 2200;
        profiles.profile.dynamicBalanceType = QStringLiteral("withdrawable");
        awaitTask(profile.getProfile());
        awaitTask(controller.getWithdrawList());
        awaitTask(controller.getWalletPaymentList());
        QCoreApplication::processEvents();
    }
    WalletScreenDeps deps() {
        WalletScreenDeps d;
        d.payment = &controller;
        d.profile = &profile;
        return d;
    }
    // The loads a screen started as it opened, what they announced, and the rebuilds the
    // screen's follower put off to the next turn.
    static void settle() {
        for (int turn = 0; turn < 6; ++turn) QCoreApplication::processEvents();
    }
};

// From the wallet's making to its first picture, its lists and the profile held, after the loads
// it starts have answered (the memory answers at once).
void BM_WalletOpen(benchmark::State& state) {
    WalletBench bench;
    QPixmap target(windowSize);
    for (auto _ : state) {
        auto screen = std::make_unique<WalletScreen>(bench.deps());
        screen->resize(windowSize);
        WalletBench::settle();
        frame(*screen, target);
        screen.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.counters["requests"] = requestCount;
    state.counters["payments"] = paymentCount;
}
BENCHMARK(BM_WalletOpen)->Unit(benchmark::kMillisecond);

// A status chosen in the history, with the history and its 2,000 requests drawn again.
void BM_WithdrawFilter(benchmark::State& state) {
    WalletBench bench;
    WithdrawRequestHistoryScreen screen(bench.deps());
    screen.resize(windowSize);
    QPixmap target(windowSize);
    frame(screen, target);
    int index = 0;
    for (auto _ : state) {
        index = (index + 1) % 4;
        screen.chooseFilter(index);
        QCoreApplication::processEvents();
        frame(screen, target);
    }
    state.counters["rows"] = double(screen.list()->rowCount());
}
BENCHMARK(BM_WithdrawFilter)->Unit(benchmark::kMillisecond);

// The payment history from its making to its first picture of 5,000 rows; the list it asks for
// answers at once.
void BM_PaymentHistoryOpen(benchmark::State& state) {
    WalletBench bench;
    QPixmap target(windowSize);
    for (auto _ : state) {
        auto screen = std::make_unique<PaymentHistoryScreen>(bench.deps());
        screen->resize(windowSize);
        runUntil([&screen] { return screen->list()->rowCount() == paymentCount; });
        frame(*screen, target);
        screen.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.counters["payments"] = paymentCount;
}
BENCHMARK(BM_PaymentHistoryOpen)->Unit(benchmark::kMillisecond);

// One frame of scrolling the payment history: a page down, the viewport drawn.
void BM_PaymentHistoryScrollFrame(benchmark::State& state) {
    WalletBench bench;
    PaymentHistoryScreen screen(bench.deps());
    screen.resize(windowSize);
    screen.show();
    runUntil([&screen] { return screen.list()->rowCount() == paymentCount; });
    QWidget* viewport = screen.list()->viewport();
    QPixmap target(viewport->size());
    QScrollBar* bar = screen.list()->verticalScrollBar();
    for (auto _ : state) {
        const int next = bar->value() + bar->pageStep();
        bar->setValue(next > bar->maximum() ? 0 : next);
        viewport->render(&target);
    }
    state.counters["rows"] = double(screen.list()->rowCount());
}
BENCHMARK(BM_PaymentHistoryScrollFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return benchMain<ScreenBenchEnvironment>(argc, argv, [] { Get::reset(); });
}
