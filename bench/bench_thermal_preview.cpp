#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "bench_main.h"
#include "features/print_template/domain/models/print_template_model.h"
#include "features/print_template/widgets/thermal_preview.h"
#include "features/print_template/widgets/thermal_preview_lines.h"
#include "screen_bench_environment.h"

namespace {

// The model with the most sample lines: the counter's conferência, every section on.
PrintTemplateConfig largestModel() {
    PrintTemplateConfig largest;
    qsizetype most = -1;
    for (const PrintTemplateConfig& model : PrintTemplateConfig::defaults()) {
        PrintTemplateConfig all = model;
        for (PrintSectionDef& s : all.sections) s.enabled = true;
        const qsizetype lines = ThermalPreviewLines::build(all, 48).size();
        if (lines > most) {
            most = lines;
            largest = all;
        }
    }
    return largest;
}

// One edit as the editor lives it: the lines built again, laid out and painted.
void BM_ThermalPreviewRepaint(benchmark::State& state) {
    const int columns = int(state.range(0));
    PrintTemplateConfig model = largestModel();
    ThermalPaper paper;
    paper.setContent(ThermalPreviewLines::build(model, columns), columns);
    paper.resize(paper.sizeHint());
    QImage target(paper.size(), QImage::Format_ARGB32_Premultiplied);
    int flip = 0;
    for (auto _ : state) {
        // A size change of one section, so every pass lays out anew.
        model.sections[0].sizeLevel = 1 + (flip++ % 3);
        paper.setContent(ThermalPreviewLines::build(model, columns), columns);
        target.fill(Qt::transparent);
        QPainter painter(&target);
        paper.render(&painter);
        painter.end();
        benchmark::DoNotOptimize(target.constBits());
    }
    state.counters["lines"] = double(paper.lines().size());
}
BENCHMARK(BM_ThermalPreviewRepaint)
    ->ArgName("columns")
    ->Arg(32)
    ->Arg(48)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return benchMain<ScreenBenchEnvironment>(argc, argv);
}
