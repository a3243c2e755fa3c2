// What a large answer costs on the UI thread once it has arrived: decoding its bytes and parsing
// its JSON (ApiClient::handleResponse), for a 5 MB list of running orders and one ten times as
// large, beside the JSON library's own parse of the same bytes. The time per answer,
// and the peak heap the reading takes beyond the answer's own bytes ("peak_MB"), counted by
// wrapping the C allocator of this program. The older route (the text first, then its UTF-8 again
// for the parser) runs beside it for comparison, and so does the reading with the keeping of a
// polling answer in the client's cache, as the program runs it on every poll.
//
// The heap count needs the program's own malloc; under the sanitizers, which bring their own,
// only the times are reported. glibc declares these functions noexcept, and so must we.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>

#include "api/answer_decoding.h"
#include "api/api_client.h"
#include "api/get_cache.h"
#include "bench_main.h"
#include "util/app_constants.h"
#include "util/free_memory.h"
#include "util/json.h"
#include "util/json_reader.h"
#include "util/preferences_store.h"

#include "support/sanitized_build.h"

#if defined(QUELLIX_SANITIZED_BUILD)
#define QUELLIX_BENCH_COUNTS_HEAP 0
#endif
#ifndef QUELLIX_BENCH_COUNTS_HEAP
#if defined(__GLIBC__)
#define QUELLIX_BENCH_COUNTS_HEAP 1
#else
#define QUELLIX_BENCH_COUNTS_HEAP 0
#endif
#endif

#if QUELLIX_BENCH_COUNTS_HEAP
#include <malloc.h>

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* p);
}

namespace {

std::atomic<long long> heapNow{0};
std::atomic<long long> heapPeak{0};

void counted(void* p) {
    if (!p) return;
    const long long now = heapNow.fetch_add(static_cast<long long>(malloc_usable_size(p))) +
                          static_cast<long long>(malloc_usable_size(p));
    long long peak = heapPeak.load();
    while (now > peak && !heapPeak.compare_exchange_weak(peak, now)) {
    }
}

void uncounted(void* p) {
    if (p) heapNow.fetch_sub(static_cast<long long>(malloc_usable_size(p)));
}

}  // namespace

extern "C" {
void* malloc(size_t size) noexcept {
    void* p = __libc_malloc(size);
    counted(p);
    return p;
}
void* calloc(size_t count, size_t size) noexcept {
    void* p = __libc_calloc(count, size);
    counted(p);
    return p;
}
void* realloc(void* old, size_t size) noexcept {
    uncounted(old);
    void* p = __libc_realloc(old, size);
    // A failed realloc keeps the old block.
    counted(p ? p : (size ? old : nullptr));
    return p;
}
void* memalign(size_t alignment, size_t size) noexcept {
    void* p = __libc_memalign(alignment, size);
    counted(p);
    return p;
}
void* aligned_alloc(size_t alignment, size_t size) noexcept {
    return memalign(alignment, size);
}
int posix_memalign(void** out, size_t alignment, size_t size) noexcept {
    void* p = memalign(alignment, size);
    if (!p) return 12;  // ENOMEM
    *out = p;
    return 0;
}
void free(void* p) noexcept {
    uncounted(p);
    __libc_free(p);
}
}

#endif

namespace {

// One running order as the board receives it, three item lines with their food.
std::string runningOrderText(qint64 id) {
    Json lines = Json::array();
    for (qint64 l = 0; l < 3; ++l) {
        lines.push_back({{"id", id * 10 + l},
                         {"food_id", 300 + l},
                         {"order_id", id},
                         {"price", 19.9 + l},
                         {"food_details",
                          {{"id", 300 + l},
                           {"name", "Pizza Calabresa Grande"},
                           {"price", 19.9},
                           {"category_ids", Json::array({{{"id", "3"}}, {{"id", "7"}}})},
                           {"status", 1}}},
                         {"add_ons", Json::array({{{"name", "Borda recheada"}, {"price", 6}}})},
                         {"quantity", 1 + l}});
    }
    const Json order{{"id", id},
                     {"order_amount", 89.7},
                     {"payment_status", "unpaid"},
                     {"order_status", "confirmed"},
                     {"payment_method", "cash_on_delivery"},
                     {"order_type", "delivery"},
                     {"created_at", "2024-05-10 19:02:00"},
                     {"customer", {{"id", id}, {"f_name", "Ana"}, {"l_name", "Lima"}}},
                     {"delivery_address", {{"address", "Rua das Acácias, 45"}}},
                     {"details", lines}};
    return json::serialize(order);
}

// Built order by order, so that making the answer does not itself leave a high mark.
QByteArray ordersAnswer(qsizetype answerBytes) {
    QByteArray out;
    out.reserve(answerBytes + 4096);
    out += '[';
    for (qint64 id = 1; out.size() < answerBytes; ++id) {
        if (id > 1) out += ',';
        const std::string order = runningOrderText(id);
        out.append(order.data(), static_cast<qsizetype>(order.size()));
    }
    out += ']';
    return out;
}

struct DecodingFixture {
    QTemporaryDir folder;
    PreferencesStore store{folder.path() + "/settings.ini"};
    ApiClient client{QStringLiteral("http://127.0.0.1:1"), store, nullptr};
    RawHttpAnswer answer;

    explicit DecodingFixture(qsizetype bytes) {
        answer.statusCode = 200;
        answer.reasonPhrase = QStringLiteral("OK");
        answer.headers.append(
            {QStringLiteral("Content-Type"), QStringLiteral("application/json; charset=utf-8")});
        answer.body = ordersAnswer(bytes);
    }
};

// One answer of the size asked at a time: a 50 MB one is not kept while the 5 MB one runs.
DecodingFixture& fixture(qsizetype megabytes) {
    static std::unique_ptr<DecodingFixture> held;
    static qsizetype heldMegabytes = 0;
    if (!held || heldMegabytes != megabytes) {
        held.reset();
        held = std::make_unique<DecodingFixture>(megabytes * 1024 * 1024);
        heldMegabytes = megabytes;
    }
    return *held;
}

template <class Read>
void measure(benchmark::State& state, Read read) {
    DecodingFixture& f = fixture(state.range(0));
    long long peak = 0;
    for (auto _ : state) {
#if QUELLIX_BENCH_COUNTS_HEAP
        const long long before = heapNow.load();
        heapPeak.store(before);
#endif
        read(f);
#if QUELLIX_BENCH_COUNTS_HEAP
        peak = std::max(peak, heapPeak.load() - before);
#endif
    }
    state.counters["answer_MB"] = static_cast<double>(f.answer.body.size()) / (1024.0 * 1024.0);
    state.counters["peak_MB"] = static_cast<double>(peak) / (1024.0 * 1024.0);
    state.SetBytesProcessed(state.iterations() * f.answer.body.size());
}

// The client's own reading of the answer: the Response, freed when the caller is done with it.
void BM_HandleAnswer(benchmark::State& state) {
    measure(state, [](DecodingFixture& f) {
        Response r = f.client.handleResponse(
            f.answer, QStringLiteral("/api/v1/vendor/current-orders"), false);
        benchmark::DoNotOptimize(r.body.size());
    });
}
// Today's 5 MB answer and one ten times as large. The client refuses answers past its limit
// (32 MiB) while they arrive; the large one shows how the reading grows, as a raised limit would
// meet it.
void withAnswerSizes(benchmark::internal::Benchmark* bench) {
    bench->ArgName("MB")->Arg(5)->Arg(50)->Unit(benchmark::kMillisecond)->MinTime(2.0);
}
BENCHMARK(BM_HandleAnswer)->Apply(withAnswerSizes);

// What the window is held for when a poll's answer arrives in the program: the reading above
// and the answer kept for the polls that follow within the polling cache's age.
void BM_HandleAndKeepAnswer(benchmark::State& state) {
    GetCache cache(60'000, 2'000);
    measure(state, [&cache](DecodingFixture& f) {
        Response r = f.client.handleResponse(f.answer, AppConstants::currentOrdersUri, false);
        cache.keep(AppConstants::currentOrdersUri, r, cache.generation(), 0);
        benchmark::DoNotOptimize(r.body.size());
    });
}
BENCHMARK(BM_HandleAndKeepAnswer)->Apply(withAnswerSizes);

// What keeping it cost while the cache held a copy of the parsed tree.
void BM_HandleAndCopyAnswer(benchmark::State& state) {
    measure(state, [](DecodingFixture& f) {
        Response r = f.client.handleResponse(f.answer, AppConstants::currentOrdersUri, false);
        const Response copy = r;
        benchmark::DoNotOptimize(copy.body.size());
    });
}
BENCHMARK(BM_HandleAndCopyAnswer)->Apply(withAnswerSizes);

// The floor: the JSON library's own parse of the same bytes, freed at once.
void BM_AnswerParseOnly(benchmark::State& state) {
    measure(state, [](DecodingFixture& f) {
        const Json parsed = Json::parse(f.answer.body.cbegin(), f.answer.body.cend());
        benchmark::DoNotOptimize(parsed.size());
    });
}
BENCHMARK(BM_AnswerParseOnly)->Apply(withAnswerSizes);

// Text first, then the text's UTF-8 for the parser: what reading an answer took before.
void BM_TextThenParse(benchmark::State& state) {
    measure(state, [](DecodingFixture& f) {
        const QString text = decodeBody(f.answer.body, f.answer.headers.first().second);
        std::optional<Json> parsed = parseJson(text);
        benchmark::DoNotOptimize(parsed->size());
    });
}
BENCHMARK(BM_TextThenParse)->Apply(withAnswerSizes);

}  // namespace

int main(int argc, char** argv) {
    // The allocator set as the program's main sets it.
    mergeFreedBlocksAtOnce();
    return benchMain<QCoreApplication>(argc, argv);
}
