#include "features/service_fee/domain/models/service_fee_record.h"

#include "features/service_fee/domain/models/staff_earning_reading.h"
#include "util/clock.h"
#include "util/json.h"
#include "util/json_reader.h"

ServiceFeeRecord ServiceFeeRecord::fromJson(const Json& json) {
    json::requireObject(json, "ServiceFeeRecord");
    const JsonReader r(json);
    using namespace StaffEarningReading;
    ServiceFeeRecord record;
    record.id = requiredInteger(r, "id");
    record.employeeId = requiredInteger(r, "employee_id");
    const EmployeeNames names = employeeNames(r);
    record.employeeName = names.name;
    record.roleName = names.role;
    record.orderId = r.integer("order_id");
    record.tableNumber = r.integer("table_number");
    record.orderTotal = lenientNumber(r, "order_total");
    record.employeeOrderTotal = lenientNumber(r, "employee_order_total");
    record.feeName = r.text("fee_name").value_or(QStringLiteral("Taxa de serviço"));
    record.feeType = r.text("fee_type").value_or(QStringLiteral("percent"));
    record.feeRate = lenientNumber(r, "fee_rate");
    record.feeAmount = lenientNumber(r, "fee_amount");
    record.status = r.text("status").value_or(QStringLiteral("pending"));
    record.paidAt = dateTime(r, "paid_at");
    record.createdAt = dateTime(r, "created_at").value_or(Clock::now());
    return record;
}
