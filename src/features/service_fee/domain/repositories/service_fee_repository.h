#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include "features/service_fee/domain/models/service_fee_record.h"
#include "features/service_fee/domain/models/service_fee_summary.h"
#include "features/service_fee/domain/repositories/staff_earning_repository.h"

class ApiClient;

// The service-fee endpoints: the four the commissions share, and the record a table closing
// writes per waiter.
class ServiceFeeRepository final : public StaffEarningRepository<ServiceFeeRecord> {
public:
    explicit ServiceFeeRepository(ApiClient& apiClient);

    // The fee amount is sent rounded to cents, as every amount of money the back end keeps.
    QCoro::Task<bool> save(qint64 employeeId, QString feeName, QString feeType, qint64 orderId,
                           qint64 tableNumber, double employeeOrderTotal, double feeAmount,
                           double feeRate, double orderTotal);
};
