#pragma once

#include <QList>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/commission/domain/models/commission_record.h"
#include "features/commission/domain/models/commission_summary.h"

class ApiClient;

// The five commission endpoints, read and answered as the service-fee ones are.
class CommissionRepository final {
public:
    explicit CommissionRepository(ApiClient& apiClient);

    QCoro::Task<QList<CommissionRecord>> getRecords(QString dateFrom, QString dateTo,
                                                    qint64 employeeId);
    QCoro::Task<std::optional<CommissionSummaryResponse>> getSummary(
        QString dateFrom, QString dateTo, std::optional<qint64> employeeId = std::nullopt);
    // The commission amount is sent rounded to cents.
    QCoro::Task<bool> save(QString commissionType, qint64 employeeId, qint64 orderId,
                           qint64 tableNumber, double commissionAmount, double commissionValue,
                           double orderTotal);
    QCoro::Task<bool> markPaidBulk(QString dateFrom, QString dateTo, qint64 employeeId);
    QCoro::Task<bool> voidByOrderId(qint64 orderId);

private:
    ApiClient& _apiClient;
};
