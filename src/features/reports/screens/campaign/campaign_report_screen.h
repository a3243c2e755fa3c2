#pragma once

#include <QList>
#include <QWidget>

#include <qcoro/qcorotask.h>

class DateRangePicker;
class PagedReportBody;
class QPushButton;
class ReportController;
class ReportDetailsCardWidget;
class ReportFigureChip;

// What the campaign report reads, built in the reports' routes.
struct CampaignReportScreenDeps final {
    ReportController* controller = nullptr;
    // None: the period stays as it is.
    DateRangePicker* picker = nullptr;
};

// The restaurant's orders that came through platform campaigns over a period, the last 30 days
// at every opening: their count and one card per order with its details.
class CampaignReportScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CampaignReportScreen)

public:
    explicit CampaignReportScreen(CampaignReportScreenDeps deps, QWidget* parent = nullptr);
    ~CampaignReportScreen() override;

    const QList<ReportDetailsCardWidget*>& cards() const { return _cards; }
    PagedReportBody* body() const { return _body; }

private:
    QCoro::Task<> pickDateRange();
    void rebuild();
    void syncCards();

    ReportController& _controller;
    CampaignReportScreenDeps _deps;
    QPushButton* _period = nullptr;
    PagedReportBody* _body = nullptr;
    ReportFigureChip* _total = nullptr;
    QList<ReportDetailsCardWidget*> _cards;
};
