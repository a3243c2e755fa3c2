/*
 * Passes the controller's food earnings to a chart view that the loader may fail to provide. The
 * constructor creates the view, colours it and sends the first series; refresh() later sends a
 * series only when it differs from the last one, and style or palette changes repeat just the
 * colours.
 */
#include "features/reports/widgets/line_chart_widget.h"

#include <QEvent>
#include <QVBoxLayout>

#include "common/widgets/theme_role_colors.h"
#include "features/reports/controllers/report_controller.h"
#include "features/reports/helpers/campaign_food_report_texts.h"
#include "features/reports/widgets/report_ui.h"
#include "platform/widgets/line_chart_loader.h"
#include "platform/widgets/line_chart_view.h"

// The controller is held by reference and must outlive this widget. _colors is made in the
// initializer list because restyle() needs it before the constructor ends.
LineChartWidget::LineChartWidget(const ReportController& controller, QWidget* parent)
    : QWidget(parent), _controller(controller), _colors(std::make_unique<ThemeRoleColors>(this)) {
    setObjectName(QStringLiteral("foodEarningsChart"));
    setFixedHeight(chartHeight);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    _chart = LineChartLoader::create(this);
    if (_chart) column->addWidget(_chart->widget());
    restyle();
    refresh();
}

LineChartWidget::~LineChartWidget() = default;

void LineChartWidget::refresh() {
    if (!_chart) return;
    const QList<SalesData> series = CampaignFoodReportTexts::foodChartSeries(
        _controller.foodLabels(), _controller.foodEarnings());
    QStringList labels;
    QList<double> values;
    labels.reserve(series.size());
    values.reserve(series.size());
    for (const SalesData& point : series) {
        labels.append(point.label);
        values.append(point.value);
    }
    // _drawn covers the first call: an empty series equals the still empty _labels and _values,
    // and without the flag it would not reach the chart.
    if (_drawn && labels == _labels && values == _values) return;
    _labels = std::move(labels);
    _values = std::move(values);
    _drawn = true;
    _chart->setSeries(_labels, _values);
}

void LineChartWidget::restyle() {
    if (!_chart) return;
    LineChartLook look;
    look.line = ReportUi::onCard(QColor::fromRgba(CampaignFoodReportTexts::foodOrange), this);
    look.text = _colors->text(QStringLiteral("hint"));
    look.grid = _colors->text(QStringLiteral("disabledText"));
    // Fades the grid to 35 % so that it stays behind the curve.
    look.grid.setAlphaF(0.35F);
    _chart->setLook(look);
}

void LineChartWidget::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange) restyle();
}
