/*
 * Builds a commission record from the back end's JSON. The base class reads the fields it shares
 * with other staff earnings, then the commission's type, value and amount are added.
 */
#include "features/commission/domain/models/commission_record.h"

#include "features/service_fee/domain/models/staff_earning_reading.h"
#include "util/json.h"
#include "util/json_reader.h"

CommissionRecord CommissionRecord::fromJson(const Json& json) {
    json::requireObject(json, "CommissionRecord");
    const JsonReader r(json);
    using StaffEarningReading::lenientNumber;
    CommissionRecord record;
    record.readShared(r);
    record.commissionType = r.requireText("commission_type");
    record.commissionValue = lenientNumber(r, "commission_value");
    record.commissionAmount = lenientNumber(r, "commission_amount");
    return record;
}
