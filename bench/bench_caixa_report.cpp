// The period cash report's data side: a page of 2,000 movements (sales of every method with three
// items each, top-ups, withdrawals; and ten times as many) read into the report's records and
// summed by kind and by payment method, from the decoded answer and from the answer's text,
// beside the JSON library's own parse of the same text.

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <tsl/ordered_map.h>

#include "bench_main.h"
#include "features/caixa/domain/models/caixa_report_response.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace {

std::string reportAnswer(int movements) {
    const char* methods[] = {"dinheiro", "pix", "credito", "debito", "crediario"};
    Json rows = Json::array();
    for (int i = 0; i < movements; ++i) {
        const bool sale = i % 10 < 8;
        Json itens = Json::array();
        if (sale)
            for (int k = 0; k < 3; ++k)
                itens.push_back({{"product_id", k + 1},
                                 {"nome", "Produto " + std::to_string(k)},
                                 {"quantidade", 2},
                                 {"preco_unitario", "12.50"},
                                 {"subtotal", 25.0},
                                 {"note", nullptr},
                                 {"add_on_names", {"Bacon"}},
                                 {"variation_names", Json::array()}});
        rows.push_back({{"id", i + 1},
                        {"caixa_session_id", 1 + i / 500},
                        {"tipo", sale ? "venda" : (i % 2 ? "sangria" : "suprimento")},
                        {"metodo_pagamento", sale ? methods[i % 5] : "dinheiro"},
                        {"valor", std::to_string(10 + i % 90) + ".90"},
                        {"descricao", "Venda PDV 17650000" + std::to_string(i)},
                        {"created_at", "2026-12-16 12:00:00"},
                        {"order_id", std::to_string(5000 + i)},
                        {"order_status", "delivered"},
                        {"employee_name", "Maria"},
                        {"itens", itens}});
    }
    return json::serialize(Json{{"total_size", movements},
                                {"total_vendas", 0.0},
                                {"total_entradas", 0.0},
                                {"total_saidas", 0.0},
                                {"transacoes", rows}});
}

// What the report's totals and export add up of a page.
double summed(const CaixaReportResponse& page) {
    double vendas = 0, entradas = 0, saidas = 0;
    tsl::ordered_map<QString, double> porMetodo;
    for (const CaixaTransacaoModel& m : *page.transacoes) {
        const double v = m.valor.value_or(0);
        if (m.tipo == QLatin1String("venda")) {
            vendas += v;
            porMetodo[m.metodoPagamento.value_or(QString())] += v;
        }
        if (m.tipo == QLatin1String("sangria")) {
            saidas += v;
        } else {
            entradas += v;
        }
    }
    return vendas + entradas + saidas + double(porMetodo.size());
}

// From the answer as the REST client hands it over, decoded.
void BM_PeriodReport(benchmark::State& state) {
    const Json doc = *json::parse(reportAnswer(int(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(summed(CaixaReportResponse::fromJson(doc)));
}

// A period of today's 2,000 movements and one of 20,000 (a busy restaurant's quarter).
void withMovementCounts(benchmark::internal::Benchmark* bench) {
    bench->ArgName("movements")->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_PeriodReport)->Apply(withMovementCounts);

// The same from the answer's text, its decoding included.
void BM_PeriodReportFromText(benchmark::State& state) {
    const std::string text = reportAnswer(int(state.range(0)));
    for (auto _ : state) {
        const std::optional<Json> doc = json::parse(text);
        benchmark::DoNotOptimize(summed(CaixaReportResponse::fromJson(*doc)));
    }
}
BENCHMARK(BM_PeriodReportFromText)->Apply(withMovementCounts);

// The floor: the JSON library's own parse of the same text, nothing read from it.
void BM_PeriodReportParseOnly(benchmark::State& state) {
    const std::string text = reportAnswer(int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(Json::parse(text));
    state.counters["bytes"] = double(text.size());
}
BENCHMARK(BM_PeriodReportParseOnly)->Apply(withMovementCounts);

}  // namespace

int main(int argc, char** argv) {
    return benchMain<QCoreApplication>(argc, argv);
}
