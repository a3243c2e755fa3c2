#include "features/commission/domain/models/commission_record.h"

#include "features/service_fee/domain/models/staff_earning_reading.h"
#include "util/clock.h"
#include "util/json.h"
#include "util/json_reader.h"

CommissionRecord CommissionRecord::fromJson(const Json& json) {
    json::requireObject(json, "CommissionRecord");
    const JsonReader r(json);
    using namespace StaffEarningReading;
    CommissionRecord record;
    record.id = requiredInteger(r, "id");
    record.employeeId = requiredInteger(r, "employee_id");
    const EmployeeNames names = employeeNames(r);
    record.employeeName = names.name;
    record.roleName = names.role;
    record.orderId = r.integer("order_id");
    record.tableNumber = r.integer("table_number");
    record.orderTotal = lenientNumber(r, "order_total");
    record.commissionType = r.requireText("commission_type");
    record.commissionValue = lenientNumber(r, "commission_value");
    record.commissionAmount = lenientNumber(r, "commission_amount");
    record.status = r.text("status").value_or(QStringLiteral("pending"));
    record.paidAt = dateTime(r, "paid_at");
    record.createdAt = dateTime(r, "created_at").value_or(Clock::now());
    return record;
}
