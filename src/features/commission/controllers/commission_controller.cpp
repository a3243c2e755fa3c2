/*
 * Works out an employee's commission on an order and hands it to the repository to be recorded.
 * Everything else the controller offers comes from its base class, which is given the repository
 * and the current time here.
 */
#include "features/commission/controllers/commission_controller.h"

#include "features/employee/domain/models/employee_model.h"
#include "util/clock.h"

#include <stdexcept>

CommissionController::CommissionController(CommissionRepository& repository, QObject* parent)
    : StaffEarningController(repository, QStringLiteral("resumo de comissões"), Clock::now(),
                             parent) {}

CommissionController::~CommissionController() = default;

QCoro::Task<> CommissionController::saveCommission(EmployeeModel employee, qint64 orderId,
                                                   qint64 tableNumber, double orderTotal) {
    if (!employee.commissionType || !employee.commissionValue) co_return;
    // Inside a coroutine the exception is kept in the task and reaches the caller when the task is
    // awaited.
    if (!employee.id) throw std::invalid_argument("commission for an employee without an id");
    const double value = *employee.commissionValue;
    // A percentage of 10 on an order of 250 gives 10 / 100 * 250 = 25; for any other type the
    // value itself is the amount.
    const double amount = *employee.commissionType == EmployeeModel::percentageCommission
                              ? value / 100 * orderTotal
                              : value;
    notify();
    co_await _repository.save(*employee.commissionType, *employee.id, orderId, tableNumber, amount,
                              value, orderTotal);
    notify();
}
