#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

#include "util/json_fwd.h"

// One waiter's service-fee record of one table order, as the back end keeps it.
struct ServiceFeeRecord final {
    qint64 id = 0;
    qint64 employeeId = 0;
    std::optional<QString> employeeName;
    std::optional<QString> roleName;
    std::optional<qint64> orderId;
    std::optional<qint64> tableNumber;
    double orderTotal = 0;
    double employeeOrderTotal = 0;
    QString feeName = QStringLiteral("Taxa de serviço");
    QString feeType = QStringLiteral("percent");
    double feeRate = 0;
    double feeAmount = 0;
    // "pending", "paid" or "voided".
    QString status = QStringLiteral("pending");
    std::optional<QDateTime> paidAt;
    QDateTime createdAt;

    bool isPending() const { return status == QLatin1String("pending"); }

    // Throws JsonReadError for a record the reply cannot carry (no integer id or employee, a key
    // of the wrong kind).
    static ServiceFeeRecord fromJson(const Json& json);
};
