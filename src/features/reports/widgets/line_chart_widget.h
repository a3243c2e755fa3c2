#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

#include <memory>

class LineChartView;
class ReportController;
class ThemeRoleColors;

// The food report's earnings curve: one point per label of every page loaded, in order, drawn
// by the charts' module. Without the module it stays an empty space of its height.
class LineChartWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LineChartWidget)

public:
    static constexpr int chartHeight = 240;

    explicit LineChartWidget(const ReportController& controller, QWidget* parent = nullptr);
    ~LineChartWidget() override;

    // Reads the controller's series again; a series already shown is not drawn again.
    void refresh();
    // Null without the module.
    LineChartView* chart() const { return _chart; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void restyle();

    const ReportController& _controller;
    LineChartView* _chart = nullptr;
    std::unique_ptr<ThemeRoleColors> _colors;
    QStringList _labels;
    QList<double> _values;
    bool _drawn = false;
};
