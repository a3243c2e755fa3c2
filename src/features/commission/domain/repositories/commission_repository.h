#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include "features/commission/domain/models/commission_record.h"
#include "features/commission/domain/models/commission_summary.h"
#include "features/service_fee/domain/repositories/staff_earning_repository.h"

class ApiClient;

// The commission endpoints: the four the service fees share, and the record a table closing
// writes.
class CommissionRepository final : public StaffEarningRepository<CommissionRecord> {
public:
    explicit CommissionRepository(ApiClient& apiClient);

    // The commission amount is sent rounded to cents.
    QCoro::Task<bool> save(QString commissionType, qint64 employeeId, qint64 orderId,
                           qint64 tableNumber, double commissionAmount, double commissionValue,
                           double orderTotal);
};
