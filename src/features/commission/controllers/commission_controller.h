#pragma once

#include <qcoro/qcorotask.h>

#include "features/commission/domain/repositories/commission_repository.h"
#include "features/service_fee/controllers/staff_earning_report.h"

struct EmployeeModel;

// The employees' commissions for the report screens and the table closing: a period, an employee
// filter, one employee's records and the last summary per employee.
class CommissionController final : public StaffEarningController<CommissionRepository> {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CommissionController)

public:
    explicit CommissionController(CommissionRepository& repository, QObject* parent = nullptr);
    ~CommissionController() override;

    // Works the commission out (a percentage of the items' value, or the fixed amount) and
    // records it; nothing happens for an employee without a type or a value. The answer is
    // dropped. Throws before anything is sent for an employee without an id.
    QCoro::Task<> saveCommission(EmployeeModel employee, qint64 orderId, qint64 tableNumber,
                                 double orderTotal);
};
