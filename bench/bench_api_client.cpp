// The REST client's cost over a bare QNetworkAccessManager: the same sequential GETs against the
// back-end double on loopback, once through ApiClient and once through the bare manager, and the
// price of an answer served from the settings cache.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTemporaryDir>
#include <QThread>

#include <ctime>
#include <future>

#include <qcoro/qcoronetworkreply.h>

#include "api/api_client.h"
#include "bench_main.h"
#include "support/backend_double.h"
#include "support/fake_secret_store.h"
#include "util/preferences_store.h"

namespace {

constexpr int requestsPerRun = 1000;
const QString itemPath = QStringLiteral("/api/v1/vendor/product/details");
const QString pixConfigPath = QStringLiteral("/api/v1/vendor/pix-config");

// The double answers on a thread of its own, as a real server would, so its work does not add to
// the client's time on the client's thread.
class DoubleThread final : public QThread {
public:
    QString startServing() {
        std::future<QString> ready = _ready.get_future();
        QThread::start();
        return ready.get();
    }

protected:
    void run() override {
        BackendDouble backend;
        const ScriptedResponse item = ScriptedResponse::json(
            200, {{"id", 101}, {"name", "Pizza de calabresa"}, {"price", 42.5}, {"status", 1}});
        backend.respond("GET", itemPath, item);
        backend.respond("GET", pixConfigPath, item);
        // Only the last requests are kept: the runs would otherwise grow the record without end.
        backend.setRecordLimit(100);
        backend.listen();
        _ready.set_value(backend.baseUrl());
        exec();
    }

private:
    std::promise<QString> _ready;
};

struct Fixture {
    DoubleThread server;
    QString baseUrl;
    QTemporaryDir dir;
    std::unique_ptr<PreferencesStore> store;
    FakeSecretStore secrets;
    std::unique_ptr<ApiClient> client;
    HeaderSet headers;

    Fixture() {
        baseUrl = server.startServing();
        store = std::make_unique<PreferencesStore>(dir.path() + "/settings.ini");
        secrets.values.insert(QStringLiteral("rozezarerar_restaurant_token"),
                              QStringLiteral("bench-token"));
        client = std::make_unique<ApiClient>(baseUrl, *store, &secrets);
        headers = client->mainHeaders();
    }
    ~Fixture() {
        client.reset();
        server.quit();
        server.wait();
    }
};

std::unique_ptr<Fixture>& fixtureSlot() {
    static std::unique_ptr<Fixture> f;
    return f;
}

Fixture& fixture() {
    if (!fixtureSlot()) fixtureSlot() = std::make_unique<Fixture>();
    return *fixtureSlot();
}

void runToEnd(QCoro::Task<> task) {
    QEventLoop loop;
    bool done = false;
    QCoro::connect(std::move(task), &loop, [&] {
        done = true;
        loop.quit();
    });
    if (!done) loop.exec();
}

QCoro::Task<> clientGets(ApiClient& client, int count, int& failures) {
    for (int i = 0; i < count; ++i) {
        const Response r = co_await client.getData(itemPath);
        if (!r.hasStatus(200)) ++failures;
    }
}

QCoro::Task<> bareGets(QNetworkAccessManager& manager, const QString& baseUrl,
                       const HeaderSet& headers, int count, int& failures) {
    for (int i = 0; i < count; ++i) {
        QNetworkRequest request(QUrl(baseUrl + itemPath));
        for (const auto& [name, value] : headers)
            request.setRawHeader(name.toUtf8(), value.toUtf8());
        QNetworkReply* reply = manager.get(request);
        co_await reply;
        const QByteArray body = reply->readAll();
        if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200 ||
            body.isEmpty())
            ++failures;
        reply->deleteLater();
    }
}

// The CPU time of this thread alone (the server and Qt's network thread excluded); 0 where the
// platform has no such clock.
double threadCpuMs() {
#ifdef CLOCK_THREAD_CPUTIME_ID
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
#else
    return 0;
#endif
}

// The two kinds of run alternate, so a change of load on the machine falls on both alike.
void BM_ApiClientVersusBareManager(benchmark::State& state) {
    Fixture& f = fixture();
    QNetworkAccessManager manager;
    manager.setAutoDeleteReplies(false);
    int failures = 0;
    double clientWall = 0, bareWall = 0, clientCpu = 0, bareCpu = 0;
    QElapsedTimer wall;
    for (auto _ : state) {
        wall.start();
        double cpu = threadCpuMs();
        runToEnd(bareGets(manager, f.baseUrl, f.headers, requestsPerRun, failures));
        bareWall += wall.nsecsElapsed() / 1e6;
        bareCpu += threadCpuMs() - cpu;

        wall.start();
        cpu = threadCpuMs();
        runToEnd(clientGets(*f.client, requestsPerRun, failures));
        clientWall += wall.nsecsElapsed() / 1e6;
        clientCpu += threadCpuMs() - cpu;
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["client_ms"] = clientWall / runs;
    state.counters["bare_ms"] = bareWall / runs;
    state.counters["overhead_%"] = 100.0 * (clientWall - bareWall) / bareWall;
    state.counters["client_cpu_ms"] = clientCpu / runs;
    state.counters["bare_cpu_ms"] = bareCpu / runs;
    state.counters["cpu_overhead_%"] = bareCpu > 0 ? 100.0 * (clientCpu - bareCpu) / bareCpu : 0;
    state.counters["failures"] = failures;
    state.SetLabel("1000 sequential GETs through ApiClient, then through a bare manager");
}

QCoro::Task<> oneCachedGet(ApiClient& client, int& failures) {
    const Response r = co_await client.getData(pixConfigPath);
    if (!r.hasStatus(200)) ++failures;
}

void BM_SettingsCacheHit(benchmark::State& state) {
    Fixture& f = fixture();
    int failures = 0;
    runToEnd(oneCachedGet(*f.client, failures));  // fills the cache
    for (auto _ : state) {
        // A hit completes without suspending: the task is done when the call returns.
        auto task = oneCachedGet(*f.client, failures);
        benchmark::DoNotOptimize(task);
    }
    state.counters["failures"] = failures;
}

}  // namespace

// Five rounds of paired runs; the median of each figure is what to read.
BENCHMARK(BM_ApiClientVersusBareManager)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SettingsCacheHit)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    return benchMain<QCoreApplication>(
        argc, argv, [] { fixtureSlot().reset(); }, UnknownBenchFlags::refuse);
}
