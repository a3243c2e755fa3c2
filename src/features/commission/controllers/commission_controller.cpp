#include "features/commission/controllers/commission_controller.h"

#include "features/commission/domain/repositories/commission_repository.h"
#include "features/employee/domain/models/employee_model.h"
#include "util/clock.h"

#include <stdexcept>

namespace {

const QString commissionSummaryTask = QStringLiteral("resumo de comissões");

}  // namespace

CommissionController::CommissionController(CommissionRepository& repository, QObject* parent)
    : Controller(parent),
      _repository(repository),
      _reports(
          repository, [this] { notify(); }, Clock::now()) {}

CommissionController::~CommissionController() = default;

QCoro::Task<> CommissionController::fetchSummary() {
    co_await _reports.fetchSummary();
}

QCoro::Task<> CommissionController::fetchRecords(qint64 employeeId) {
    co_await _reports.fetchRecords(employeeId);
}

void CommissionController::setDateRange(const QDateTime& from, const QDateTime& to) {
    _reports.setDateRange(from, to, commissionSummaryTask);
}

void CommissionController::setEmployeeFilter(const std::optional<EmployeeModel>& employee) {
    _reports.setEmployeeFilter(employee ? employee->id : std::nullopt, commissionSummaryTask);
}

QCoro::Task<bool> CommissionController::markPaidBulk(qint64 employeeId) {
    co_return co_await _reports.markPaidBulk(employeeId);
}

QCoro::Task<> CommissionController::saveCommission(EmployeeModel employee, qint64 orderId,
                                                   qint64 tableNumber, double orderTotal) {
    if (!employee.commissionType || !employee.commissionValue) co_return;
    if (!employee.id) throw std::invalid_argument("commission for an employee without an id");
    const double value = *employee.commissionValue;
    const double amount = *employee.commissionType == EmployeeModel::percentageCommission
                              ? value / 100 * orderTotal
                              : value;
    notify();
    co_await _repository.save(*employee.commissionType, *employee.id, orderId, tableNumber, amount,
                              value, orderTotal);
    notify();
}

QCoro::Task<bool> CommissionController::voidByOrderId(qint64 orderId) {
    co_return co_await _repository.voidByOrderId(orderId);
}
