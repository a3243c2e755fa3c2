// The cost of one application-log entry with its file append, as every REST call pays it.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "bench_main.h"
#include "util/app_logger.h"

namespace {

// A request's line as the REST client writes it, `length` characters long: a route of today's
// length, or a long one with its query (ten times it).
QString requestMessage(qsizetype length) {
    QString message = QStringLiteral("GET /api/v1/vendor/current-orders");
    message.reserve(length);
    for (int n = 0; message.size() < length; ++n) message += QStringLiteral("&page=%1").arg(n);
    return message.left(length);
}

void withMessageLengths(benchmark::internal::Benchmark* bench) {
    bench->ArgName("chars")->Arg(33)->Arg(330)->Repetitions(5)->ReportAggregatesOnly(true);
}

}  // namespace

static void BM_AppLoggerLogWithFileAppend(benchmark::State& state) {
    QTemporaryDir docs;
    AppLogger logger(AppLogger::Options{[&] { return docs.path(); }});
    logger.init();
    const QString message = requestMessage(state.range(0));
    const QString detail = QStringLiteral("200");
    for (auto _ : state) {
        logger.log(LogCategory::api, message, detail);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AppLoggerLogWithFileAppend)->Apply(withMessageLengths);

// The floor: the same line's bytes appended and flushed to a file of their own, nothing else.
static void BM_FileAppendFloor(benchmark::State& state) {
    QTemporaryDir docs;
    QFile file(docs.filePath(QStringLiteral("floor.log")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        state.SkipWithError("no file");
        return;
    }
    LogEntry entry{QDateTime::currentDateTime(), LogLevel::info, LogCategory::api,
                   requestMessage(state.range(0)), QStringLiteral("200")};
    const QByteArray line = (entry.formatted() + QLatin1Char('\n')).toUtf8();
    for (auto _ : state) {
        file.write(line);
        file.flush();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FileAppendFloor)->Apply(withMessageLengths);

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
