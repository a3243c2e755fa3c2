#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "common/controller.h"
#include "features/reports/helpers/employee_totals.h"
#include "helper/text/report_period.h"

class CommissionRepository;
class ServiceFeeRepository;

// The overall summary's own period (the month up to the opening, one per opening) and what it
// shows: both kinds' summaries of the period, asked together, merged by employee.
class TotalsReportController final : public Controller {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TotalsReportController)

public:
    TotalsReportController(CommissionRepository& commissions, ServiceFeeRepository& fees,
                           const QDateTime& openedAt, QObject* parent = nullptr);
    ~TotalsReportController() override;

    const QDateTime& dateFrom() const { return _period.from; }
    const QDateTime& dateTo() const { return _period.to; }
    bool isLoading() const { return _isLoading; }
    // None for a kind whose request failed or whose answer could not be read.
    const std::optional<StaffEarningSummaryResponse>& commissionSummary() const {
        return _commission;
    }
    const std::optional<StaffEarningSummaryResponse>& feeSummary() const { return _fee; }
    const QList<EmployeeTotals>& lines() const { return _lines; }

    // Both summaries asked at once for the period, merged once both have answered; only the
    // latest load's answers are taken.
    QCoro::Task<> load();
    // Stores the period and starts load without waiting for it.
    void setDateRange(const QDateTime& from, const QDateTime& to);

private:
    CommissionRepository& _commissions;
    ServiceFeeRepository& _fees;
    ReportPeriod _period;
    std::optional<StaffEarningSummaryResponse> _commission;
    std::optional<StaffEarningSummaryResponse> _fee;
    QList<EmployeeTotals> _lines;
    bool _isLoading = false;
    quint64 _loads = 0;
};
