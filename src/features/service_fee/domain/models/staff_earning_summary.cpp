/*
 * Reads the summary reply for any kind of staff earning, with the caller naming the key that holds
 * the kind's total. The response passes that key on to its totals object and to each line, so one
 * reading serves replies that differ only in this name. The overall amounts come from the reply
 * and are not summed from the lines.
 */
#include "features/service_fee/domain/models/staff_earning_summary.h"

#include "features/service_fee/domain/models/staff_earning_reading.h"
#include "util/json.h"
#include "util/json_reader.h"

// With totalKey "total_fee", `total` is read from "total_fee". A key that the reply lacks gives 0
// and no error, so a misspelt one shows up only as zero totals.
StaffEarningSummary StaffEarningSummary::fromJson(const Json& json, std::string_view totalKey) {
    json::requireObject(json, "StaffEarningSummary");
    const JsonReader r(json);
    using StaffEarningReading::lenientNumber;
    return StaffEarningSummary{
        .employeeId = r.requireInteger("employee_id"),
        .employeeName = r.text("employee_name").value_or(QString()),
        .roleName = r.text("role_name").value_or(QString()),
        .totalOrders = r.integer("total_orders").value_or(0),
        .totalOrderValue = lenientNumber(r, "total_order_value"),
        .pendingAmount = lenientNumber(r, "pending_amount"),
        .paidAmount = lenientNumber(r, "paid_amount"),
        .total = lenientNumber(r, totalKey),
    };
}

StaffEarningSummaryResponse StaffEarningSummaryResponse::fromJson(const Json& json,
                                                                  std::string_view totalKey) {
    json::requireObject(json, "StaffEarningSummaryResponse");
    const JsonReader r(json);
    using StaffEarningReading::lenientNumber;
    StaffEarningSummaryResponse response;
    // A reply without "totals" is accepted, and the three amounts then keep the struct's defaults.
    if (const std::optional<Json> totals = r.object("totals")) {
        const JsonReader t(*totals);
        response.pendingAmount = lenientNumber(t, "pending_amount");
        response.paidAmount = lenientNumber(t, "paid_amount");
        response.total = lenientNumber(t, totalKey);
    }
    response.dateFrom = r.text("date_from").value_or(QString());
    response.dateTo = r.text("date_to").value_or(QString());
    // The lines keep the reply's order, and an absent list leaves the summary empty. A single line
    // that throws, such as one without an integer "employee_id", ends the reading of the whole
    // response.
    if (const std::optional<Json> lines = r.array("summary")) {
        for (const Json& line : *lines)
            response.summary.append(StaffEarningSummary::fromJson(line, totalKey));
    }
    return response;
}
