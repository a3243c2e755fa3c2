#pragma once

#include <QList>

#include <optional>

#include <qcoro/qcorotask.h>

#include "common/controller.h"
#include "features/service_fee/controllers/staff_earning_reports.h"
#include "features/service_fee/domain/models/service_fee_record.h"
#include "features/service_fee/domain/models/service_fee_summary.h"

class ServiceFeeRepository;
struct EmployeeModel;

// The waiters' service fees for the report screens and the table closing: a period, an employee
// filter, one employee's records and the last summary per employee.
class ServiceFeeController final : public Controller {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ServiceFeeController)

public:
    explicit ServiceFeeController(ServiceFeeRepository& repository, QObject* parent = nullptr);
    ~ServiceFeeController() override;

    QString dateFromStr() const { return _reports.dateFromStr(); }
    QString dateToStr() const { return _reports.dateToStr(); }
    std::optional<qint64> employeeFilterId() const { return _reports.employeeFilterId(); }
    const QList<ServiceFeeRecord>& records() const { return _reports.records(); }
    const std::optional<ServiceFeeSummaryResponse>& summaryResponse() const {
        return _reports.summaryResponse();
    }
    bool isLoading() const { return _reports.isLoading(); }

    QCoro::Task<> fetchSummary();
    QCoro::Task<> fetchRecords(qint64 employeeId);
    void setDateRange(const QDateTime& from, const QDateTime& to);
    void setEmployeeFilter(const std::optional<EmployeeModel>& employee);
    QCoro::Task<bool> markPaidBulk(qint64 employeeId);
    // The answer is dropped: the table closing goes on whatever the server said.
    QCoro::Task<> saveFeeRecord(qint64 employeeId, QString feeName, QString feeType, qint64 orderId,
                                qint64 tableNumber, double employeeOrderTotal, double feeAmount,
                                double feeRate, double orderTotal);
    QCoro::Task<bool> voidByOrderId(qint64 orderId);

private:
    ServiceFeeRepository& _repository;
    StaffEarningReports<ServiceFeeRepository, ServiceFeeRecord, ServiceFeeSummaryResponse> _reports;
};
