/*
 * Turns one JSON object into a service-fee record. The part common to all staff earnings is read
 * first, and a missing id or employee ends the reading there with an error. The fee's own fields
 * are forgiving: amounts fall back to 0, and name and type to the same defaults the struct
 * declares.
 */
#include "features/service_fee/domain/models/service_fee_record.h"

#include "features/service_fee/domain/models/staff_earning_reading.h"
#include "util/json.h"
#include "util/json_reader.h"

ServiceFeeRecord ServiceFeeRecord::fromJson(const Json& json) {
    json::requireObject(json, "ServiceFeeRecord");
    const JsonReader r(json);
    using StaffEarningReading::lenientNumber;
    ServiceFeeRecord record;
    record.readShared(r);
    record.employeeOrderTotal = lenientNumber(r, "employee_order_total");
    record.feeName = r.text("fee_name").value_or(QStringLiteral("Taxa de serviço"));
    record.feeType = r.text("fee_type").value_or(QStringLiteral("percent"));
    record.feeRate = lenientNumber(r, "fee_rate");
    record.feeAmount = lenientNumber(r, "fee_amount");
    return record;
}
