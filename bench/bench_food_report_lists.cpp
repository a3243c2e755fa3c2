// The food report's earnings curve of 300 foods (thirty pages loaded), redrawn to the finished
// picture: the series handed to the chart and the chart painted at a desktop's width. The
// series changes at every run, as a new page makes it.
#include <benchmark/benchmark.h>

#include <QPixmap>
#include <QWidget>

#include "bench_main.h"
#include "platform/widgets/line_chart_loader.h"
#include "platform/widgets/line_chart_view.h"
#include "screen_bench_environment.h"

namespace {

void BM_FoodChartRedrawn(benchmark::State& state) {
    const int foods = int(state.range(0));
    QWidget holder;
    holder.resize(1280, 240);
    LineChartView* chart = LineChartLoader::create(&holder);
    if (!chart) {
        state.SkipWithError("the charts' module did not load");
        return;
    }
    chart->widget()->resize(holder.size());
    chart->setLook({QColor(0xEF, 0x6C, 0x00), QColor(0x75, 0x75, 0x75), QColor(0xE0, 0xE0, 0xE0)});
    QStringList labels;
    QList<double> first;
    QList<double> second;
    for (int i = 0; i < foods; ++i) {
        labels << QStringLiteral("Produto %1").arg(i + 1);
        first << 150.0 + 37.5 * (i % 7) + 3 * i;
        second << 900.0 - 11.5 * (i % 13) + i;
    }
    QPixmap canvas(holder.size());
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        chart->setSeries(labels, flip ? first : second);
        chart->widget()->render(&canvas);
    }
    state.counters["points"] = double(chart->pointCount());
}
BENCHMARK(BM_FoodChartRedrawn)->Arg(30)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    ScreenBenchEnvironment environment(argc, argv);
    return runBenchmarks(argc, argv);
}
