#include "features/service_fee/controllers/service_fee_controller.h"

#include "features/employee/domain/models/employee_model.h"
#include "features/service_fee/domain/repositories/service_fee_repository.h"
#include "util/clock.h"

namespace {

const QString serviceFeeSummaryTask = QStringLiteral("resumo de taxas de serviço");

}  // namespace

ServiceFeeController::ServiceFeeController(ServiceFeeRepository& repository, QObject* parent)
    : Controller(parent),
      _repository(repository),
      _reports(
          repository, [this] { notify(); }, Clock::now()) {}

ServiceFeeController::~ServiceFeeController() = default;

QCoro::Task<> ServiceFeeController::fetchSummary() {
    co_await _reports.fetchSummary();
}

QCoro::Task<> ServiceFeeController::fetchRecords(qint64 employeeId) {
    co_await _reports.fetchRecords(employeeId);
}

void ServiceFeeController::setDateRange(const QDateTime& from, const QDateTime& to) {
    _reports.setDateRange(from, to, serviceFeeSummaryTask);
}

void ServiceFeeController::setEmployeeFilter(const std::optional<EmployeeModel>& employee) {
    _reports.setEmployeeFilter(employee ? employee->id : std::nullopt, serviceFeeSummaryTask);
}

QCoro::Task<bool> ServiceFeeController::markPaidBulk(qint64 employeeId) {
    co_return co_await _reports.markPaidBulk(employeeId);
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
