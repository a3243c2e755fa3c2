/*
 * Looks up the chart module's entry point once per process and keeps the outcome, success or
 * failure, in a function-local static that create() and isLoaded() share.
 */
#include "platform/widgets/line_chart_loader.h"

#include "platform/module_library.h"
#include "platform/widgets/line_chart_view.h"
#include "util/app_logger.h"

namespace {

struct ChartModule final {
    bool tried = false;
    CreateLineChart create = nullptr;
};

ChartModule& chartModule() {
    static ChartModule module;
    return module;
}

}  // namespace

namespace LineChartLoader {

LineChartView* create(QWidget* parent) {
    ChartModule& module = chartModule();
    if (!module.tried) {
        // Set before the lookup and never reset: after a failure, later calls return null without
        // another attempt or log entry.
        module.tried = true;
        QString error;
        module.create = reinterpret_cast<CreateLineChart>(ModuleLibrary::resolve(
            QString(), LineChartView::moduleName, LineChartView::entryPoint, &error));
        if (!module.create)
            AppLogger::instance().log(LogCategory::system, QStringLiteral("Gráfico indisponível"),
                                      error, LogLevel::error);
    }
    return module.create ? module.create(parent) : nullptr;
}

// False before the first create() too, since asking loads nothing.
bool isLoaded() {
    return chartModule().create != nullptr;
}

}  // namespace LineChartLoader
