// The NCM lookup filters the whole table again at every keystroke. These runs time one keystroke
// over the table the program ships, cold (the first search after the page opened, which makes the
// entries' normalised texts) and warm, and over a table fifty times as large, the size of the
// complete official NCM list, to show what is left before a keystroke is felt.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include "bench_main.h"
#include "features/fiscal/helpers/ncm_table.h"
#include "support/test_paths.h"
#include "util/app_assets.h"

namespace {

QByteArray shippedTableText() {
    QFile file(TestPaths::sourceDir() + QStringLiteral("/") + NcmTable::assetName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The shipped table repeated `times` times, as one JSON array.
QByteArray repeatedTableText(int times) {
    QByteArray body = shippedTableText().trimmed();
    body = body.mid(1, body.size() - 2);
    QByteArray out("[");
    for (int i = 0; i < times; ++i) {
        if (i > 0) out += ',';
        out += body;
    }
    out += ']';
    return out;
}

// What a user types, one keystroke at a time.
const QStringList typed = [] {
    QStringList prefixes;
    const QString query = QStringLiteral("queijo muçarela");
    for (qsizetype i = 1; i <= query.size(); ++i) prefixes.append(query.left(i));
    return prefixes;
}();

void keystrokes(benchmark::State& state, const QByteArray& text, bool cold) {
    const std::optional<QList<NcmEntry>> parsed = NcmTable::parse(text);
    if (!parsed) {
        state.SkipWithError("table not readable");
        return;
    }
    QList<NcmEntry> entries = *parsed;
    qsizetype shown = 0;
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            entries = *parsed;
            state.ResumeTiming();
        }
        for (const QString& query : typed) {
            const QList<qsizetype> found = NcmTable::search(entries, query);
            shown += found.size();
        }
        benchmark::DoNotOptimize(shown);
    }
    state.counters["entries"] = static_cast<double>(parsed->size());
    state.counters["per_keystroke_us"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * static_cast<double>(typed.size()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}

void BM_NcmTypingShippedWarm(benchmark::State& state) {
    keystrokes(state, shippedTableText(), false);
}
void BM_NcmTypingShippedCold(benchmark::State& state) {
    keystrokes(state, shippedTableText(), true);
}
void BM_NcmTypingFullSizeWarm(benchmark::State& state) {
    keystrokes(state, repeatedTableText(50), false);
}
void BM_NcmTypingFullSizeCold(benchmark::State& state) {
    keystrokes(state, repeatedTableText(50), true);
}

// Opening the page: reading and decoding the shipped table once.
void BM_NcmTableLoad(benchmark::State& state) {
    const QByteArray text = shippedTableText();
    for (auto _ : state) benchmark::DoNotOptimize(NcmTable::parse(text));
}

}  // namespace

BENCHMARK(BM_NcmTypingShippedWarm)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NcmTypingShippedCold)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NcmTypingFullSizeWarm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NcmTypingFullSizeCold)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NcmTableLoad)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    return benchMain<QCoreApplication>(argc, argv);
}
