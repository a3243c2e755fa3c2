/*
 * Fills the fields that every kind of staff-earning record shares, for a derived record's fromJson
 * to call before it reads its own. The two required ids come first, so a record without them
 * throws before the other fields are filled.
 */
#include "features/service_fee/domain/models/staff_earning_record.h"

#include "features/service_fee/domain/models/staff_earning_reading.h"
#include "util/clock.h"
#include "util/json_reader.h"

void StaffEarningRecord::readShared(const JsonReader& r) {
    using namespace StaffEarningReading;
    id = requiredInteger(r, "id");
    employeeId = requiredInteger(r, "employee_id");
    const EmployeeNames names = employeeNames(r);
    employeeName = names.name;
    roleName = names.role;
    orderId = r.integer("order_id");
    tableNumber = r.integer("table_number");
    orderTotal = lenientNumber(r, "order_total");
    // A record without a status counts as pending, and isPending() answers true for it.
    status = r.text("status").value_or(QStringLiteral("pending"));
    paidAt = dateTime(r, "paid_at");
    createdAt = dateTime(r, "created_at").value_or(Clock::now());
}
