#pragma once

#include <QDateTime>
#include <QWidget>

#include <functional>

#include <qcoro/qcorotask.h>

#include "features/reports/helpers/employee_totals.h"

class DateRangePicker;
class EntityGridView;
class PullToRefresh;
class QLabel;
class QScrollArea;
class QStackedWidget;
class ReportExportAction;
class TotalsEmployeeModel;
class TotalsHeroCard;
class TotalsReportController;

// What the overall summary reads, built in the reports' routes for each opening.
struct TotalsReportDeps final {
    // This opening's period and merged lines; the screen takes it over.
    TotalsReportController* controller = nullptr;
    // The period sheet; without it the period stays.
    DateRangePicker* picker = nullptr;
    // Opens an employee's records of the period shown.
    std::function<void(const EmployeeTotals&, const QDateTime& from, const QDateTime& to)>
        openDetail;
};

// "Resumo Geral": what each employee is owed and was paid in commissions and service fee
// together, for a period of its own: the header card with the period's figures, one card per
// employee by grand total, pull to refresh, the period sheet and the exports. Read-only.
class TotalsReportScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TotalsReportScreen)

public:
    explicit TotalsReportScreen(TotalsReportDeps deps, QWidget* parent = nullptr);
    ~TotalsReportScreen() override;

    // Whether the spinner stands in place of the page.
    bool isLoading() const;
    const TotalsReportController& controller() const { return *_deps.controller; }
    TotalsHeroCard* hero() const { return _hero; }
    EntityGridView* list() const { return _list; }
    const TotalsEmployeeModel& cards() const { return *_cards; }
    // The empty state under the header card, shown when there are no lines.
    QWidget* emptyState() const { return _empty; }
    bool isExporting() const;

private:
    QWidget* buildPage();
    QWidget* buildEmptyState(QWidget* parent);
    QCoro::Task<> pickDateRange();
    void tapped(int row);
    void rebuild();

    TotalsReportDeps _deps;
    ReportExportAction* _export = nullptr;
    QStackedWidget* _body = nullptr;
    QScrollArea* _scroll = nullptr;
    TotalsHeroCard* _hero = nullptr;
    QLabel* _section = nullptr;
    PullToRefresh* _pull = nullptr;
    TotalsEmployeeModel* _cards = nullptr;
    EntityGridView* _list = nullptr;
    QWidget* _empty = nullptr;
};
