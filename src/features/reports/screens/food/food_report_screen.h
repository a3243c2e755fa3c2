#pragma once

#include <QList>
#include <QWidget>

#include <qcoro/qcorotask.h>

class DateRangePicker;
class FoodReportDetailsCardWidget;
class LineChartWidget;
class PagedReportBody;
class QPushButton;
class ReportController;
class ReportFigureChip;

// What the food report reads, built in the reports' routes.
struct FoodReportScreenDeps final {
    ReportController* controller = nullptr;
    // None: the period stays as it is.
    DateRangePicker* picker = nullptr;
};

// The foods sold over a period, the last 30 days at every opening: their number and average
// earning, the earnings curve of every page loaded, and one card per food with its details.
class FoodReportScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FoodReportScreen)

public:
    explicit FoodReportScreen(FoodReportScreenDeps deps, QWidget* parent = nullptr);
    ~FoodReportScreen() override;

    const QList<FoodReportDetailsCardWidget*>& cards() const { return _cards; }
    PagedReportBody* body() const { return _body; }
    LineChartWidget* chart() const { return _chart; }

private:
    QWidget* buildFigures();
    QCoro::Task<> pickDateRange();
    void rebuild();
    void syncCards();

    ReportController& _controller;
    FoodReportScreenDeps _deps;
    QPushButton* _period = nullptr;
    PagedReportBody* _body = nullptr;
    ReportFigureChip* _count = nullptr;
    ReportFigureChip* _average = nullptr;
    LineChartWidget* _chart = nullptr;
    QList<FoodReportDetailsCardWidget*> _cards;
};
