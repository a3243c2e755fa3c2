// Reading one JSON object of 50,000 members (json::parse), by the fast reader and by the type's
// own lexer (which a byte order mark reaches), with and without repeated keys. Each takes time in
// proportion to the text (about 530 KiB here); when each key was looked for among the members
// before it, this object took about 4 s. Budget: 50 ms in a release build.

#include <benchmark/benchmark.h>

#include <string>

#include "util/json.h"
#include "util/json_reader.h"

namespace {

constexpr int members = 50'000;

std::string wideObject(bool byteOrderMark, bool repeatedKeys) {
    std::string text = byteOrderMark ? "\xef\xbb\xbf{" : "{";
    for (int i = 0; i < members; ++i)
        text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i % 10);
    if (repeatedKeys) text += ",\"k0\":-1,\"k25000\":-2";
    return text + "}";
}

// Arguments: byte order mark (0/1), repeated keys (0/1).
void BM_WideObject(benchmark::State& state) {
    const std::string text = wideObject(state.range(0) != 0, state.range(1) != 0);
    for (auto _ : state) {
        std::optional<Json> parsed = json::parse(text);
        benchmark::DoNotOptimize(parsed->size());
    }
    state.counters["text_KiB"] = static_cast<double>(text.size()) / 1024.0;
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_WideObject)
    ->ArgNames({"bom", "repeats"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
