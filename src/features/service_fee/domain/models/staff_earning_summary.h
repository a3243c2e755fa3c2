#pragma once

#include <QList>
#include <QString>

#include <string_view>

#include "util/json_fwd.h"

// One employee's line of a staff-earning summary: the commissions or the service fees of the
// period. `total` is the line's "total_commission" or "total_fee".
struct StaffEarningSummary final {
    qint64 employeeId = 0;
    QString employeeName;
    QString roleName;
    qint64 totalOrders = 0;
    double totalOrderValue = 0;
    double pendingAmount = 0;
    double paidAmount = 0;
    double total = 0;

    // Throws JsonReadError without an integer employee_id or for a key of the wrong kind.
    static StaffEarningSummary fromJson(const Json& json, std::string_view totalKey);
};

// The whole summary reply: the lines, in the back end's order, and the totals the back end
// worked out over them.
struct StaffEarningSummaryResponse final {
    double pendingAmount = 0;
    double paidAmount = 0;
    double total = 0;
    QString dateFrom;
    QString dateTo;
    QList<StaffEarningSummary> summary;

    // `totalKey` names the total in the totals and in each line. Throws JsonReadError for a reply
    // that is not an object, totals that are not an object or a summary that is not a list of
    // readable lines.
    static StaffEarningSummaryResponse fromJson(const Json& json, std::string_view totalKey);
};
