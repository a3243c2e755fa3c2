#pragma once

#include <QString>

#include "features/service_fee/domain/models/staff_earning_record.h"
#include "util/json_fwd.h"

// One waiter's service-fee record of one table order, as the back end keeps it.
struct ServiceFeeRecord final : StaffEarningRecord {
    // The value of the items this waiter launched on the order.
    double employeeOrderTotal = 0;
    QString feeName = QStringLiteral("Taxa de serviço");
    // "percent", or "value" for a fixed fee.
    QString feeType = QStringLiteral("percent");
    double feeRate = 0;
    double feeAmount = 0;

    bool isPercent() const { return feeType == QLatin1String("percent"); }

    // Throws JsonReadError for a record the reply cannot carry (no integer id or employee, a key
    // of the wrong kind).
    static ServiceFeeRecord fromJson(const Json& json);
};
