// The print bridge under load: 20 machines of the local network sending 8 KB jobs at once to
// one port whose printer is a raw queue of a private spooler that feeds a TCP printer on
// loopback; and the wait, beyond the idle time, from a job's last byte to the printer having it
// when the sender keeps its connection open (as a point of sale that treats the bridge as a
// network printer does).

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

#include "bench_main.h"
#include "features/print_job/controllers/print_bridge_service.h"
#include "features/print_job/domain/repositories/bridge_config_repository.h"
#include "features/printer/helpers/print_target_writer.h"
#include "helper/runtime/detached_task.h"
#include "platform/print_queue.h"
#include "platform/usb_printer_ports.h"
#include "support/print_listener.h"
#include "support/private_cupsd.h"
#include "support/task_runner.h"
#include "util/preferences_store.h"

namespace {

constexpr int clients = 20;
constexpr int jobsPerClient = 5;
constexpr int jobBytes = 8 * 1024;

// A sender of its own thread with a blocking socket: the bridge's thread pays only for the
// bridge.
int connectTo(quint16 port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool sendAll(int fd, const std::vector<char>& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += size_t(n);
    }
    return true;
}

struct Rig {
    PrivateCupsd cupsd;
    PrintListener printer;
    QTemporaryDir folder;
    std::unique_ptr<PreferencesStore> store;
    std::unique_ptr<BridgeConfigRepository> repository;
    std::unique_ptr<PrintQueue> queue;
    std::unique_ptr<UsbPrinterPorts> ports;
    std::unique_ptr<PrintTargetWriter> writer;
    std::unique_ptr<PrintBridgeService> bridge;
    quint16 port = 0;
    QString error;

    bool start() {
        if (!cupsd.start()) return error = cupsd.errorText(), false;
        if (!printer.listen()) return error = QStringLiteral("no printer port"), false;
        if (!cupsd.addRawSocketQueue(QStringLiteral("Bancada"), printer.port()))
            return error = cupsd.errorText(), false;
        store = std::make_unique<PreferencesStore>(folder.filePath(QStringLiteral("p.json")));
        repository = std::make_unique<BridgeConfigRepository>(*store);
        queue = PrintQueue::createDefault(cupsd.server());
        ports = UsbPrinterPorts::createDefault();
        writer = std::make_unique<PrintTargetWriter>(*ports, *queue);
        PrintBridgeOptions options;
        // The trace would measure the terminal.
        options.writeLine = [](const QString&) {};
        bridge = std::make_unique<PrintBridgeService>(*repository, *writer, options);
        for (quint16 candidate = 19100; candidate < 19200 && !port; ++candidate) {
            awaitTask(bridge->saveConfig(BridgeConfig{
                QStringLiteral("1"), candidate, {QStringLiteral("[Windows] Bancada")}, true}));
            if (bridge->isPortRunning(candidate)) port = candidate;
        }
        if (!port) return error = QStringLiteral("no bridge port"), false;
        return true;
    }

    // Runs the events until the printer holds `count` jobs; false at the time-out. When the
    // bridge's count reaches `forwarded`, the clock's time then goes to forwardedAtNs: the spooler
    // has taken the jobs, the rest of the way is the spooler's.
    bool waitForPrinted(int count, int timeoutMs, int forwarded = -1,
                        const QElapsedTimer* clock = nullptr, qint64* forwardedAtNs = nullptr) {
        QDeadlineTimer deadline(timeoutMs);
        QTimer wake;
        wake.start(2);
        while (printer.jobs().size() < count) {
            if (forwardedAtNs && *forwardedAtNs == 0 && bridge->jobCount(port) >= forwarded)
                *forwardedAtNs = clock->nsecsElapsed();
            if (deadline.hasExpired()) return false;
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        if (forwardedAtNs && *forwardedAtNs == 0) *forwardedAtNs = clock->nsecsElapsed();
        return true;
    }
};

Rig* g_rig = nullptr;

void BM_BridgeJobsPerSecond(benchmark::State& state) {
    Rig& rig = *g_rig;
    const std::vector<char> job(jobBytes, 'J');
    for (auto _ : state) {
        const int before = int(rig.printer.jobs().size());
        const int forwardedBefore = rig.bridge->jobCount(rig.port);
        std::atomic<int> failures{0};
        QElapsedTimer timer;
        timer.start();
        std::vector<std::thread> senders;
        for (int c = 0; c < clients; ++c) {
            senders.emplace_back([&] {
                for (int j = 0; j < jobsPerClient; ++j) {
                    const int fd = connectTo(rig.port);
                    if (fd < 0 || !sendAll(fd, job)) ++failures;
                    if (fd >= 0) ::close(fd);
                }
            });
        }
        qint64 forwardedAtNs = 0;
        const bool all =
            rig.waitForPrinted(before + clients * jobsPerClient, 120'000,
                               forwardedBefore + clients * jobsPerClient, &timer, &forwardedAtNs);
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        for (std::thread& t : senders) t.join();
        if (!all || failures > 0) {
            state.SkipWithError("jobs lost");
            break;
        }
        state.SetIterationTime(seconds);
        state.counters["forwarded"] = rig.bridge->jobCount(rig.port) - forwardedBefore;
        state.counters["forwarded_per_s"] =
            double(clients * jobsPerClient) / (double(forwardedAtNs) / 1e9);
    }
    state.counters["jobs_per_s"] = benchmark::Counter(
        double(clients * jobsPerClient), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_BridgeJobsPerSecond)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// The sender keeps its connection: the job waits the idle time by design; what is measured is
// the time after it until the printer has the whole job.
void BM_BridgeLatencyBeyondIdle(benchmark::State& state) {
    Rig& rig = *g_rig;
    const std::vector<char> job(jobBytes, 'L');
    const double idleSeconds = 0.8;
    for (auto _ : state) {
        const int before = int(rig.printer.jobs().size());
        std::atomic<qint64> sentAtNs{0};
        QElapsedTimer clock;
        clock.start();
        std::atomic<bool> done{false};
        std::thread sender([&] {
            const int fd = connectTo(rig.port);
            if (fd >= 0 && sendAll(fd, job)) sentAtNs = clock.nsecsElapsed();
            while (!done) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            if (fd >= 0) ::close(fd);
        });
        qint64 forwardedAtNs = 0;
        const bool printed = rig.waitForPrinted(
            before + 1, 10'000, rig.bridge->jobCount(rig.port) + 1, &clock, &forwardedAtNs);
        const qint64 printedAtNs = clock.nsecsElapsed();
        done = true;
        sender.join();
        if (!printed || sentAtNs == 0) {
            state.SkipWithError("job lost");
            break;
        }
        state.SetIterationTime(double(printedAtNs - sentAtNs) / 1e9 - idleSeconds);
        state.counters["to_spooler_ms"] =
            benchmark::Counter((double(forwardedAtNs - sentAtNs) / 1e9 - idleSeconds) * 1000.0,
                               benchmark::Counter::kAvgIterations);
    }
}
BENCHMARK(BM_BridgeLatencyBeyondIdle)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    Rig rig;
    if (!rig.start()) {
        std::fprintf(stderr, "bench_print_bridge: %s\n", qPrintable(rig.error));
        return 1;
    }
    g_rig = &rig;
    const int code = runBenchmarks(argc, argv);
    g_rig = nullptr;
    QDeadlineTimer settle(5000);
    while (detachedTasksRunning() > 0 && !settle.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    rig.bridge.reset();
    return code;
}
