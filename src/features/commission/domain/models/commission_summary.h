#pragma once

#include <QList>
#include <QString>

#include "util/json_fwd.h"

// One employee's line of the commission summary.
struct CommissionSummary final {
    qint64 employeeId = 0;
    QString employeeName;
    QString roleName;
    qint64 totalOrders = 0;
    double totalOrderValue = 0;
    double pendingAmount = 0;
    double paidAmount = 0;
    double totalCommission = 0;

    static CommissionSummary fromJson(const Json& json);
};

// The whole commission summary reply.
struct CommissionSummaryResponse final {
    double pendingAmount = 0;
    double paidAmount = 0;
    double totalCommission = 0;
    QString dateFrom;
    QString dateTo;
    QList<CommissionSummary> summary;

    static CommissionSummaryResponse fromJson(const Json& json);
};
