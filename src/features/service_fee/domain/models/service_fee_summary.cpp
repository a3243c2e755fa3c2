/*
 * Reads the service-fee summary reply: one line per employee, plus the period and the overall
 * amounts. The overall amounts are taken from the reply's own "totals" object and are not added up
 * from the lines, so the two agree only as far as the server makes them.
 */
#include "features/service_fee/domain/models/service_fee_summary.h"

#include "features/service_fee/domain/models/staff_earning_reading.h"
#include "util/json.h"
#include "util/json_reader.h"

ServiceFeeSummary ServiceFeeSummary::fromJson(const Json& json) {
    json::requireObject(json, "ServiceFeeSummary");
    const JsonReader r(json);
    using StaffEarningReading::lenientNumber;
    // The fields are read in the order written, so a line without an integer "employee_id" throws
    // before anything else is read. Missing names become empty texts, and missing counts and
    // amounts 0.
    return ServiceFeeSummary{
        .employeeId = r.requireInteger("employee_id"),
        .employeeName = r.text("employee_name").value_or(QString()),
        .roleName = r.text("role_name").value_or(QString()),
        .totalOrders = r.integer("total_orders").value_or(0),
        .totalOrderValue = lenientNumber(r, "total_order_value"),
        .pendingAmount = lenientNumber(r, "pending_amount"),
        .paidAmount = lenientNumber(r, "paid_amount"),
        .totalFee = lenientNumber(r, "total_fee"),
    };
}

ServiceFeeSummaryResponse ServiceFeeSummaryResponse::fromJson(const Json& json) {
    json::requireObject(json, "ServiceFeeSummaryResponse");
    const JsonReader r(json);
    using StaffEarningReading::lenientNumber;
    ServiceFeeSummaryResponse response;
    // Without a "totals" object the three amounts keep the defaults of the struct.
    if (const std::optional<Json> totals = r.object("totals")) {
        // The totals use the same key names as the lines, so they need a reader over the nested
        // object, not the outer one.
        const JsonReader t(*totals);
        response.pendingAmount = lenientNumber(t, "pending_amount");
        response.paidAmount = lenientNumber(t, "paid_amount");
        response.totalFee = lenientNumber(t, "total_fee");
    }
    response.dateFrom = r.text("date_from").value_or(QString());
    response.dateTo = r.text("date_to").value_or(QString());
    // An absent "summary" gives an empty list, not an error.
    response.summary = r.records<ServiceFeeSummary>("summary").value_or(QList<ServiceFeeSummary>{});
    return response;
}
