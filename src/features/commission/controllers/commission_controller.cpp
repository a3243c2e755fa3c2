#include "features/commission/controllers/commission_controller.h"

#include "features/commission/domain/repositories/commission_repository.h"
#include "features/employee/domain/models/employee_model.h"
#include "helper/runtime/detached_task.h"

#include <stdexcept>
#include "util/clock.h"

CommissionController::CommissionController(CommissionRepository& repository, QObject* parent)
    : Controller(parent),
      _repository(repository),
      _range(StaffEarningRange::monthSoFar(Clock::now())) {}

CommissionController::~CommissionController() = default;

QCoro::Task<> CommissionController::fetchSummary() {
    const quint64 fetch = ++_summaryFetches;
    _isLoading = true;
    notify();
    std::optional<CommissionSummaryResponse> reply;
    try {
        reply = co_await _repository.getSummary(dateFromStr(), dateToStr(), _employeeFilterId);
    } catch (...) {
        if (fetch == _summaryFetches) {
            _summaryResponse.reset();
            _isLoading = false;
            notify();
        }
        throw;
    }
    if (fetch != _summaryFetches) co_return;
    _summaryResponse = std::move(reply);
    _isLoading = false;
    notify();
}

QCoro::Task<> CommissionController::fetchRecords(qint64 employeeId) {
    _records = co_await _repository.getRecords(dateFromStr(), dateToStr(), employeeId);
    notify();
}

void CommissionController::setDateRange(const QDateTime& from, const QDateTime& to) {
    _range = StaffEarningRange{from, to};
    runDetached(fetchSummary(), QStringLiteral("resumo de comissões"));
}

void CommissionController::setEmployeeFilter(const std::optional<EmployeeModel>& employee) {
    _employeeFilterId = employee ? employee->id : std::nullopt;
    runDetached(fetchSummary(), QStringLiteral("resumo de comissões"));
}

QCoro::Task<bool> CommissionController::markPaidBulk(qint64 employeeId) {
    const bool done = co_await _repository.markPaidBulk(dateFromStr(), dateToStr(), employeeId);
    if (done) co_await fetchSummary();
    co_return done;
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
