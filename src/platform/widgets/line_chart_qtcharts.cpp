#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QFontMetrics>
#include <QGraphicsLayout>
#include <QLineSeries>
#include <QPointF>
#include <QResizeEvent>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

#include "platform/widgets/line_chart_view.h"

namespace {

// A zero-width space: the axis takes each label text once, so a repeated label is told apart by
// an invisible tail.
constexpr QChar invisibleMark(0x200B);

class QtChartsLineChart final : public QChartView, public LineChartView {
public:
    explicit QtChartsLineChart(QWidget* parent) : QChartView(parent) {
        setObjectName(QStringLiteral("lineChart"));
        // The view's own chart: one set in its place would leave this one to nobody.
        _chart = chart();
        _chart->legend()->hide();
        _chart->setBackgroundVisible(false);
        _chart->setPlotAreaBackgroundVisible(false);
        _chart->setMargins(QMargins(4, 4, 4, 4));
        _chart->layout()->setContentsMargins(0, 0, 0, 0);
        _series = new QLineSeries(_chart);
        _series->setPointsVisible(false);
        _chart->addSeries(_series);
        _axisX = new QCategoryAxis(_chart);
        // Each label stands under its own point, also when only every n-th is written.
        _axisX->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        _axisY = new QValueAxis(_chart);
        _axisY->setLabelFormat(QStringLiteral("%.0f"));
        _chart->addAxis(_axisX, Qt::AlignBottom);
        _chart->addAxis(_axisY, Qt::AlignLeft);
        _series->attachAxis(_axisX);
        _series->attachAxis(_axisY);
        setRenderHint(QPainter::Antialiasing);
        setFrameShape(QFrame::NoFrame);
        // The chart stands on whatever holds it: the theme paints that.
        setBackgroundBrush(Qt::NoBrush);
        viewport()->setAutoFillBackground(false);
        setInteractive(false);
        setRubberBand(QChartView::NoRubberBand);
    }

    QWidget* widget() override { return this; }

    void setSeries(const QStringList& labels, const QList<double>& values) override {
        _labels = labels;
        const qsizetype count = std::min(labels.size(), values.size());
        QList<QPointF> points;
        points.reserve(count);
        double top = 0;
        double bottom = 0;
        for (qsizetype i = 0; i < count; ++i) {
            points.append(QPointF(double(i), values[i]));
            top = std::max(top, values[i]);
            bottom = std::min(bottom, values[i]);
        }
        _series->replace(points);
        _axisY->setRange(bottom, top > bottom ? top * 1.1 : bottom + 1);
        _axisY->applyNiceNumbers();
        writeLabels();
    }

    void setLook(const LineChartLook& look) override {
        QPen pen(look.line);
        pen.setWidthF(2.5);
        _series->setPen(pen);
        for (QAbstractAxis* axis :
             {static_cast<QAbstractAxis*>(_axisX), static_cast<QAbstractAxis*>(_axisY)}) {
            axis->setLabelsColor(look.text);
            axis->setLinePenColor(look.grid);
            axis->setGridLineColor(look.grid);
        }
        _axisX->setGridLineVisible(false);
    }

    qsizetype pointCount() const override { return _series->count(); }
    QStringList shownLabels() const override { return _shown; }

protected:
    void resizeEvent(QResizeEvent* event) override {
        // Before the chart is laid out for the new size, so the layout takes the labels with it.
        if (event->size().width() != event->oldSize().width()) writeLabels();
        QChartView::resizeEvent(event);
    }

private:
    // Every label when they fit the width, else every n-th, so none is written over another.
    void writeLabels() {
        for (const QString& label : _axisX->categoriesLabels()) _axisX->remove(label);
        _shown.clear();
        const qsizetype count = _labels.size();
        _axisX->setRange(-0.5, std::max<double>(double(count) - 0.5, 0.5));
        if (count == 0) return;
        const QFontMetrics metrics(_axisX->labelsFont());
        int widest = 1;
        for (const QString& label : _labels)
            widest = std::max(widest, metrics.horizontalAdvance(label));
        const int room = std::max(1, width() - 60);
        const qsizetype fit = std::max<qsizetype>(1, room / (widest + 12));
        const qsizetype step = std::max<qsizetype>(1, (count + fit - 1) / fit);
        QStringList used;
        for (qsizetype i = 0; i < count; i += step) {
            QString text = _labels[i];
            while (used.contains(text)) text += invisibleMark;
            used.append(text);
            _axisX->append(text, double(i));
            _shown.append(_labels[i]);
        }
        _axisX->setStartValue(-0.5);
    }

    QChart* _chart = nullptr;
    QLineSeries* _series = nullptr;
    QCategoryAxis* _axisX = nullptr;
    QValueAxis* _axisY = nullptr;
    QStringList _labels;
    QStringList _shown;
};

}  // namespace

// The one symbol the program looks up when it loads this module (see LineChartLoader).
extern "C" Q_DECL_EXPORT LineChartView* quellixCreateLineChart(QWidget* parent) {
    return new QtChartsLineChart(parent);
}
