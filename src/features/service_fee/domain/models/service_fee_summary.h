#pragma once

#include <QList>
#include <QString>

#include "util/json_fwd.h"

// One employee's line of the service-fee summary.
struct ServiceFeeSummary final {
    qint64 employeeId = 0;
    QString employeeName;
    QString roleName;
    qint64 totalOrders = 0;
    double totalOrderValue = 0;
    double pendingAmount = 0;
    double paidAmount = 0;
    double totalFee = 0;

    // Throws JsonReadError without an integer employee_id or for a key of the wrong kind.
    static ServiceFeeSummary fromJson(const Json& json);
};

// The whole summary reply: the lines and the totals over them.
struct ServiceFeeSummaryResponse final {
    double pendingAmount = 0;
    double paidAmount = 0;
    double totalFee = 0;
    QString dateFrom;
    QString dateTo;
    QList<ServiceFeeSummary> summary;

    // Throws JsonReadError for a reply that is not an object, totals that are not an object or a
    // summary that is not a list of readable lines.
    static ServiceFeeSummaryResponse fromJson(const Json& json);
};
