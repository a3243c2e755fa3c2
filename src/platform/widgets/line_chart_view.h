#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

// The colours a line chart is drawn in: its line, the axes' texts and the grid.
struct LineChartLook final {
    QColor line;
    QColor text;
    QColor grid;
};

// A line chart of one series over a row of category labels: no title, no legend, no point
// markers, nothing to tap. It is drawn by a module of its own (quellix_charts, on Qt Charts),
// which LineChartLoader loads the first time a chart is shown.
class LineChartView {
public:
    static constexpr const char* moduleName = "quellix_charts";
    static constexpr const char* entryPoint = "quellixCreateLineChart";

    virtual ~LineChartView() = default;

    // The chart itself, a child of the parent it was made for; deleting it ends this view.
    virtual QWidget* widget() = 0;
    // Point i at labels[i] with values[i]; a label without a value gets no point.
    virtual void setSeries(const QStringList& labels, const QList<double>& values) = 0;
    virtual void setLook(const LineChartLook& look) = 0;
    // What the chart draws now: the points and the labels written under them.
    virtual qsizetype pointCount() const = 0;
    virtual QStringList shownLabels() const = 0;
};

// The module's one entry: a new chart, a child of `parent`.
using CreateLineChart = LineChartView* (*)(QWidget* parent);
