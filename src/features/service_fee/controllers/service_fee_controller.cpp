/*
 * Fits the shared staff-earning controller to service fees: it hands over the repository, the name
 * for detached summary fetches and the current time, from which the opening period is worked out.
 * Saving a record goes straight to the repository, without touching the held summary or records
 * and without a notification.
 */
#include "features/service_fee/controllers/service_fee_controller.h"

#include "util/clock.h"

ServiceFeeController::ServiceFeeController(ServiceFeeRepository& repository, QObject* parent)
    : StaffEarningController(repository, QStringLiteral("resumo de taxas de serviço"), Clock::now(),
                             parent) {}

ServiceFeeController::~ServiceFeeController() = default;

// The texts come by value so that they live in the coroutine's frame while the save is awaited.
// The task ends normally whether the save succeeded or threw, so a caller cannot tell the two
// apart.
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
