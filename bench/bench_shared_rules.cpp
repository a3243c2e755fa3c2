// The rules that list screens and money fields run at every keystroke or row: a search over a
// whole product list, a price text and one step of the money mask.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QStringList>

#include "bench_main.h"
#include "features/splash/controllers/splash_controller.h"
#include "helper/get_di.h"
#include "helper/text/price_converter.h"
#include "util/money_input_formatter.h"
#include "util/text_normalize_helper.h"

namespace {

// Product names of the shape a menu has: accents, capitals, hyphens, sizes in parentheses.
QStringList productNames(int count) {
    const QStringList bases{"Pão de Queijo",      "Coca-Cola",         "X-Tudo Especial",
                            "Açaí na Tigela",     "Guaraná Antártica", "Pastel de Carne",
                            "Suco de Maracujá",   "Picanha Grelhada",  "Feijoada Completa",
                            "Brigadeiro Gourmet", "Água Mineral",      "Esfiha de Frango",
                            "Moqueca Baiana",     "Café Expresso"};
    const QStringList sizes{"(6 un.)", "2L", "350ml", "Grande", "Média", "Pequena", "Lata"};
    QStringList names;
    names.reserve(count);
    for (int i = 0; i < count; ++i) {
        names << QStringLiteral("%1 %2 Nº%3")
                     .arg(bases.at(i % bases.size()), sizes.at((i / bases.size()) % sizes.size()))
                     .arg(i);
    }
    return names;
}

void installConfig() {
    Get::reset();
    auto& splash = Get::putNew<SplashController>(nullptr);
    ConfigModel config;
    config.currencySymbol = QStringLiteral("R$");
    config.currencySymbolDirection = QStringLiteral("left");
    config.digitAfterDecimalPoint = 2;
    splash.setConfigModel(config);
}

}  // namespace

// One keystroke in a search box over 10,000 products: the query parsed once, every row tested.
static void BM_SearchTermsOver10kNames(benchmark::State& state) {
    const QStringList names = productNames(10'000);
    const QString query = QString::fromUtf8(state.range(0) == 0 ? "pao de queijo" : "cocacola");
    qsizetype found = 0;
    for (auto _ : state) {
        const SearchTerms terms = SearchTerms::parse(query);
        found = 0;
        for (const QString& name : names) {
            if (terms.matches(name)) ++found;
        }
        benchmark::DoNotOptimize(found);
    }
    state.counters["matches"] = double(found);
}
BENCHMARK(BM_SearchTermsOver10kNames)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

static void BM_ConvertPrice(benchmark::State& state) {
    installConfig();
    double amount = 1234.56;
    for (auto _ : state) {
        benchmark::DoNotOptimize(PriceConverter::convertPrice(amount));
        amount += 0.01;
    }
    Get::reset();
}
BENCHMARK(BM_ConvertPrice)->Repetitions(5)->ReportAggregatesOnly(true);

static void BM_ConvertPriceWithDiscount(benchmark::State& state) {
    installConfig();
    const std::optional<QString> percent = QStringLiteral("percent");
    for (auto _ : state) {
        benchmark::DoNotOptimize(PriceConverter::convertPrice(1234567.891, 12.5, percent));
    }
    Get::reset();
}
BENCHMARK(BM_ConvertPriceWithDiscount)->Repetitions(5)->ReportAggregatesOnly(true);

// One keystroke in a money field holding a large amount.
static void BM_MoneyMaskEditStep(benchmark::State& state) {
    const MoneyInputFormatter formatter;
    const EditValue before = EditValue::caretAtEnd(QStringLiteral("1.234.567,89"));
    const EditValue after{QStringLiteral("1.234.567,895"), 13, 13};
    for (auto _ : state) {
        benchmark::DoNotOptimize(formatter.editStep(before, after));
    }
}
BENCHMARK(BM_MoneyMaskEditStep)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    return benchMain<QCoreApplication>(argc, argv);
}
