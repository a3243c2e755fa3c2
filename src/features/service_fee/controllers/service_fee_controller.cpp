#include "features/service_fee/controllers/service_fee_controller.h"

#include "features/employee/domain/models/employee_model.h"
#include "features/service_fee/domain/repositories/service_fee_repository.h"
#include "helper/runtime/detached_task.h"
#include "util/clock.h"

ServiceFeeController::ServiceFeeController(ServiceFeeRepository& repository, QObject* parent)
    : Controller(parent),
      _repository(repository),
      _range(StaffEarningRange::monthSoFar(Clock::now())) {}

ServiceFeeController::~ServiceFeeController() = default;

QCoro::Task<> ServiceFeeController::fetchSummary() {
    const quint64 fetch = ++_summaryFetches;
    _isLoading = true;
    notify();
    std::optional<ServiceFeeSummaryResponse> reply;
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

QCoro::Task<> ServiceFeeController::fetchRecords(qint64 employeeId) {
    _records = co_await _repository.getRecords(dateFromStr(), dateToStr(), employeeId);
    notify();
}

void ServiceFeeController::setDateRange(const QDateTime& from, const QDateTime& to) {
    _range = StaffEarningRange{from, to};
    runDetached(fetchSummary(), QStringLiteral("resumo de taxas de serviço"));
}

void ServiceFeeController::setEmployeeFilter(const std::optional<EmployeeModel>& employee) {
    _employeeFilterId = employee ? employee->id : std::nullopt;
    runDetached(fetchSummary(), QStringLiteral("resumo de taxas de serviço"));
}

QCoro::Task<bool> ServiceFeeController::markPaidBulk(qint64 employeeId) {
    const bool done = co_await _repository.markPaidBulk(dateFromStr(), dateToStr(), employeeId);
    if (done) co_await fetchSummary();
    co_return done;
}

QCoro::Task<> ServiceFeeController::saveFeeRecord(qint64 employeeId, QString feeName,
                                                  QString feeType, qint64 orderId,
                                                  qint64 tableNumber, double employeeOrderTotal,
                                                  double feeAmount, double feeRate,
                                                  double orderTotal) {
    try {
        co_await _repository.save(employeeId, feeName, feeType, orderId, tableNumber,
                                  employeeOrderTotal, feeAmount, feeRate, orderTotal);
    } catch (...) {
        // The closing of the table goes on whatever happened to the record.
    }
}

QCoro::Task<bool> ServiceFeeController::voidByOrderId(qint64 orderId) {
    co_return co_await _repository.voidByOrderId(orderId);
}
