#pragma once

#include <QList>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/service_fee/domain/models/service_fee_record.h"
#include "features/service_fee/domain/models/service_fee_summary.h"

class ApiClient;

// The five service-fee endpoints. Reads answer an empty list or none for any status but 200; a
// 200 reply that cannot be read throws JsonReadError to the caller. Commands answer whether the
// back end took them (200 or 201).
class ServiceFeeRepository final {
public:
    explicit ServiceFeeRepository(ApiClient& apiClient);

    QCoro::Task<QList<ServiceFeeRecord>> getRecords(QString dateFrom, QString dateTo,
                                                    qint64 employeeId);
    QCoro::Task<std::optional<ServiceFeeSummaryResponse>> getSummary(
        QString dateFrom, QString dateTo, std::optional<qint64> employeeId = std::nullopt);
    // The fee amount is sent rounded to cents, as every amount of money the back end keeps.
    QCoro::Task<bool> save(qint64 employeeId, QString feeName, QString feeType, qint64 orderId,
                           qint64 tableNumber, double employeeOrderTotal, double feeAmount,
                           double feeRate, double orderTotal);
    QCoro::Task<bool> markPaidBulk(QString dateFrom, QString dateTo, qint64 employeeId);
    QCoro::Task<bool> voidByOrderId(qint64 orderId);

private:
    ApiClient& _apiClient;
};
