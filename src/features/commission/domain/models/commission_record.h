#pragma once

#include <QString>

#include "features/service_fee/domain/models/staff_earning_record.h"
#include "util/json_fwd.h"

// One employee's commission on one table order, as the back end keeps it.
struct CommissionRecord final : StaffEarningRecord {
    // "percentage" or "fixed", as the employee had it when the record was written.
    QString commissionType;
    double commissionValue = 0;
    double commissionAmount = 0;

    bool isPercentage() const { return commissionType == QLatin1String("percentage"); }

    // Throws JsonReadError without an integer id or employee, without a text commission type, or
    // for a key of the wrong kind.
    static CommissionRecord fromJson(const Json& json);
};
