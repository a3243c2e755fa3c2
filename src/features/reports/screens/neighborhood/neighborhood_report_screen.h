#pragma once

#include <QWidget>

#include <qcoro/qcorotask.h>

#include "features/reports/widgets/report_body.h"

class DateRangePicker;
class EntityGridView;
class NeighborhoodCardModel;
class NeighborhoodReportController;
class ReportExportAction;
class ReportFigureChip;
class ReportPeriodChip;

// What the neighbourhood report reads, built in the reports' routes.
struct NeighborhoodReportDeps final {
    // The period, the date basis and the last answer, kept for the process.
    NeighborhoodReportController* controller = nullptr;
    // The period sheet, with the date basis; without it the period stays.
    DateRangePicker* picker = nullptr;
};

// The delivery orders of the controller's period per neighbourhood: the totals, one card per
// neighbourhood (those no registered neighbourhood matched last), the period sheet with the date
// basis, pull to refresh and the exports. Each opening asks again.
class NeighborhoodReportScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NeighborhoodReportScreen)

public:
    using Body = ReportBody::Shown;

    explicit NeighborhoodReportScreen(NeighborhoodReportDeps deps, QWidget* parent = nullptr);
    ~NeighborhoodReportScreen() override;

    Body body() const { return _body->shown(); }
    EntityGridView* list() const { return _list; }
    const NeighborhoodCardModel& cards() const { return *_cards; }
    bool isExporting() const;

private:
    QWidget* buildBody();
    QCoro::Task<> pickDateRange();
    void rebuild();

    NeighborhoodReportDeps _deps;
    ReportExportAction* _export = nullptr;
    ReportPeriodChip* _period = nullptr;
    ReportBody* _body = nullptr;
    ReportFigureChip* _orders = nullptr;
    ReportFigureChip* _fees = nullptr;
    ReportFigureChip* _top = nullptr;
    NeighborhoodCardModel* _cards = nullptr;
    EntityGridView* _list = nullptr;
};
