// The cost of one application-log entry with its file append, as every REST call pays it.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "bench_main.h"
#include "util/app_logger.h"

static void BM_AppLoggerLogWithFileAppend(benchmark::State& state) {
    QTemporaryDir docs;
    AppLogger logger(AppLogger::Options{[&] { return docs.path(); }});
    logger.init();
    const QString message = QStringLiteral("GET /api/v1/vendor/current-orders");
    const QString detail = QStringLiteral("200");
    for (auto _ : state) {
        logger.log(LogCategory::api, message, detail);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AppLoggerLogWithFileAppend)->Repetitions(5)->ReportAggregatesOnly(true);

static void BM_AppLoggerLogMemoryOnly(benchmark::State& state) {
    AppLogger logger;
    const QString message = QStringLiteral("Pedido confirmado");
    for (auto _ : state) {
        logger.log(LogCategory::order, message);
    }
}
BENCHMARK(BM_AppLoggerLogMemoryOnly)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    return benchMain<QCoreApplication>(argc, argv);
}
