#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "bench_main.h"
#include "features/fiscal/helpers/fiscal_report_search.h"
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
    // Prepared once when the documents arrive, as the controller does.
    const FiscalReportSearch search(items);
    const QStringList keystrokes{"1", "10", "102", "1023", "a", "ac", "aço", "açou"};
    int k = 0;
    for (auto _ : state) {
        const QString text = keystrokes[k++ % keystrokes.size()];
        const QList<int> shown = search.search(text);
        const FiscalReportSearch::Summary summary = search.summarise(shown);
        benchmark::DoNotOptimize(summary);
    }
}

// Today's 5,000 documents and a year's 50,000.
static void withDocumentCounts(benchmark::internal::Benchmark* bench) {
    bench->ArgName("documents")->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_FiscalReportSearchKeystroke)->Apply(withDocumentCounts);

// What the load adds: the search prepared from the documents that arrived.
static void BM_FiscalReportPrepareSearch(benchmark::State& state) {
    const QList<FiscalReportItemModel> items = monthOfDocuments(int(state.range(0)));
    for (auto _ : state) {
        const FiscalReportSearch search(items);
        benchmark::DoNotOptimize(search.size());
    }
}
BENCHMARK(BM_FiscalReportPrepareSearch)->Apply(withDocumentCounts);

// The floor: the toolkit's own search of one text per document (its order number or its
// supplier's name, made once), ignoring case without folding accents, the positions kept.
static void BM_FiscalReportSearchFloor(benchmark::State& state) {
    const QList<FiscalReportItemModel> items = monthOfDocuments(int(state.range(0)));
    QStringList texts;
    for (const FiscalReportItemModel& item : items)
        texts.append(item.orderId ? QString::number(*item.orderId)
                                  : item.supplierName.value_or(""));
    const QStringList keystrokes{"1", "10", "102", "1023", "a", "ac", "aço", "açou"};
    int k = 0;
    for (auto _ : state) {
        const QString& text = keystrokes[k++ % keystrokes.size()];
        QList<int> shown;
        for (qsizetype i = 0; i < texts.size(); ++i)
            if (texts[i].contains(text, Qt::CaseInsensitive)) shown.append(int(i));
        benchmark::DoNotOptimize(shown.size());
    }
}
BENCHMARK(BM_FiscalReportSearchFloor)->Apply(withDocumentCounts);

int main(int argc, char** argv) {
    return benchMain<QCoreApplication>(argc, argv);
}
