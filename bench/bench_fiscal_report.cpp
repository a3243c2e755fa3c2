#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "bench_main.h"
#include "features/fiscal/controllers/fiscal_report_controller.h"
#include "features/fiscal/models/fiscal_report_item_model.h"
#include "util/json.h"

// The fiscal report of a busy month: 5,000 documents, sales and purchases mixed (and of ten times
// as many, a busy restaurant's year), narrowed by the search at each keystroke with the totals the
// summary card reads after it.
static QList<FiscalReportItemModel> monthOfDocuments(int count) {
    QList<FiscalReportItemModel> items;
    const char* suppliers[] = {"Atacadão Distribuidora", "Açougue Boi Gordo", "Hortifruti São João",
                               "Laticínios Serra Azul", "Bebidas Ribeirão"};
    for (int i = 0; i < count; ++i) {
        Json row{{"id", i + 1}, {"valor", 10.0 + i % 97}, {"order_amount", 10.0 + i % 97}};
        if (i % 10 == 0) {
            row["tipo"] = "entrada";
            row["supplier_name"] = suppliers[i % 5];
            row["status"] = "completed";
        } else {
            row["order_id"] = 100000 + i;
            row["status"] = i % 7 == 0 ? "failed" : "authorized";
            row["chave_acesso"] = "35260312345678000199650010000" + std::to_string(100000 + i);
        }
        items.append(FiscalReportItemModel::fromJson(row));
    }
    return items;
}

static void BM_FiscalReportSearchKeystroke(benchmark::State& state) {
    const QList<FiscalReportItemModel> items = monthOfDocuments(int(state.range(0)));
    const QStringList keystrokes{"1", "10", "102", "1023", "a", "ac", "aço", "açou"};
    int k = 0;
    for (auto _ : state) {
        const QString text = keystrokes[k++ % keystrokes.size()];
        const QList<FiscalReportItemModel> shown = fiscalReportSearch(items, text);
        int authorised = 0;
        double total = 0;
        for (const FiscalReportItemModel& item : shown)
            if (!item.isEntrada() && item.isAutorizada()) {
                ++authorised;
                total += item.orderAmount.value_or(0);
            }
        benchmark::DoNotOptimize(authorised);
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_FiscalReportSearchKeystroke)
    ->ArgName("documents")
    ->Arg(5000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return benchMain<QCoreApplication>(argc, argv);
}
