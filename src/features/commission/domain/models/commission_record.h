#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

#include "util/json_fwd.h"

// One employee's commission on one table order, as the back end keeps it.
struct CommissionRecord final {
    qint64 id = 0;
    qint64 employeeId = 0;
    std::optional<QString> employeeName;
    std::optional<QString> roleName;
    std::optional<qint64> orderId;
    std::optional<qint64> tableNumber;
    // The value of the items this employee placed, on which the commission was computed.
    double orderTotal = 0;
    // "percentage" or "fixed", as the employee had it when the record was written.
    QString commissionType;
    double commissionValue = 0;
    double commissionAmount = 0;
    QString status = QStringLiteral("pending");
    std::optional<QDateTime> paidAt;
    QDateTime createdAt;

    bool isPending() const { return status == QLatin1String("pending"); }
    bool isVoided() const { return status == QLatin1String("voided"); }

    // Throws JsonReadError without an integer id or employee, without a text commission type, or
    // for a key of the wrong kind.
    static CommissionRecord fromJson(const Json& json);
};
