#pragma once

#include <QList>

#include <optional>

#include <qcoro/qcorotask.h>

#include "common/controller.h"
#include "features/commission/domain/models/commission_record.h"
#include "features/commission/domain/models/commission_summary.h"
#include "features/service_fee/controllers/staff_earning_reports.h"

class CommissionRepository;
struct EmployeeModel;

// The employees' commissions for the report screens and the table closing: a period, an employee
// filter, one employee's records and the last summary per employee.
class CommissionController final : public Controller {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CommissionController)

public:
    explicit CommissionController(CommissionRepository& repository, QObject* parent = nullptr);
    ~CommissionController() override;

    QString dateFromStr() const { return _reports.dateFromStr(); }
    QString dateToStr() const { return _reports.dateToStr(); }
    std::optional<qint64> employeeFilterId() const { return _reports.employeeFilterId(); }
    const QList<CommissionRecord>& records() const { return _reports.records(); }
    const std::optional<CommissionSummaryResponse>& summaryResponse() const {
        return _reports.summaryResponse();
    }
    bool isLoading() const { return _reports.isLoading(); }

    QCoro::Task<> fetchSummary();
    QCoro::Task<> fetchRecords(qint64 employeeId);
    void setDateRange(const QDateTime& from, const QDateTime& to);
    void setEmployeeFilter(const std::optional<EmployeeModel>& employee);
    QCoro::Task<bool> markPaidBulk(qint64 employeeId);
    // Works the commission out (a percentage of the items' value, or the fixed amount) and
    // records it; nothing happens for an employee without a type or a value. The answer is
    // dropped. Throws before anything is sent for an employee without an id.
    QCoro::Task<> saveCommission(EmployeeModel employee, qint64 orderId, qint64 tableNumber,
                                 double orderTotal);
    QCoro::Task<bool> voidByOrderId(qint64 orderId);

private:
    CommissionRepository& _repository;
    StaffEarningReports<CommissionRepository, CommissionRecord, CommissionSummaryResponse> _reports;
};
