#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

#include <qcoro/qcorotask.h>

#include "features/employee/domain/models/employee_model.h"
#include "features/reports/widgets/report_body.h"
#include "features/service_fee/domain/models/staff_earning_summary.h"

class DateRangePicker;
class EmployeeController;
class EmployeeFilterDropdown;
class EntityGridView;
class QHBoxLayout;
class ReportExportAction;
class ReportFigureChip;
class ReportPeriodChip;
class StaffEarningLineModel;
class StaffEarningReport;
struct StaffEarningLook;

// What a fee report reads besides its look, built in the reports' routes.
struct StaffEarningReportDeps final {
    // The kind's controller: period, filter, summary, marking paid.
    StaffEarningReport* controller = nullptr;
    // The staff the filter offers; without it the filter offers only "Todos".
    EmployeeController* employees = nullptr;
    // The period sheet; without it the period stays.
    DateRangePicker* picker = nullptr;
    // Opens an employee's detail for a summary line.
    std::function<void(const StaffEarningSummary&)> openDetail;
};

// A fee report, the commission one or the service-fee one by its look: for the controller's
// period and employee filter, what each employee earned, is owed and was paid, with the totals;
// an employee's pending amounts marked paid, the employee's detail opened, the list exported.
class StaffEarningReportScreen : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StaffEarningReportScreen)

public:
    using Body = ReportBody::Shown;

    StaffEarningReportScreen(const StaffEarningLook& look, StaffEarningReportDeps deps,
                             QWidget* parent = nullptr);
    ~StaffEarningReportScreen() override;

    const StaffEarningLook& look() const { return _look; }
    Body body() const;
    // Null until the staff list is in.
    EmployeeFilterDropdown* employeeFilter() const { return _employeeFilter; }
    EntityGridView* list() const { return _list; }
    const StaffEarningLineModel& lines() const { return *_lines; }
    bool isExporting() const;

private:
    QWidget* buildFilterBar();
    QWidget* buildBody();
    QCoro::Task<> loadAll();
    void showEmployees(QList<EmployeeModel> employees);
    QCoro::Task<> pickDateRange();
    void tapped(int row, const QString& action);
    void rebuild();

    const StaffEarningLook& _look;
    StaffEarningReportDeps _deps;
    ReportExportAction* _export = nullptr;
    ReportPeriodChip* _period = nullptr;
    QHBoxLayout* _filterRow = nullptr;
    EmployeeFilterDropdown* _employeeFilter = nullptr;
    ReportBody* _body = nullptr;
    ReportFigureChip* _pending = nullptr;
    ReportFigureChip* _paid = nullptr;
    ReportFigureChip* _total = nullptr;
    StaffEarningLineModel* _lines = nullptr;
    EntityGridView* _list = nullptr;
    bool _asked = false;
};
