#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include "features/service_fee/controllers/staff_earning_report.h"
#include "features/service_fee/domain/repositories/service_fee_repository.h"

// The waiters' service fees for the report screens and the table closing: a period, an employee
// filter, one employee's records and the last summary per employee.
class ServiceFeeController final : public StaffEarningController<ServiceFeeRepository> {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ServiceFeeController)

public:
    explicit ServiceFeeController(ServiceFeeRepository& repository, QObject* parent = nullptr);
    ~ServiceFeeController() override;

    // The answer is dropped: the table closing goes on whatever the server said.
    QCoro::Task<> saveFeeRecord(qint64 employeeId, QString feeName, QString feeType, qint64 orderId,
                                qint64 tableNumber, double employeeOrderTotal, double feeAmount,
                                double feeRate, double orderTotal);
};
