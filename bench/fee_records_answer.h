#pragma once

#include <string>

#include "util/json.h"

// An employee's records of a busy month as the back end sends them, with the fields of both
// kinds: pending, paid and voided ones, one in five commissions and one in six service fees of a
// fixed value, most on a table, a quarter of them paid.
inline Json feeRecordsAnswer(int records) {
    static const char* const statuses[] = {"pending", "paid", "pending", "voided"};
    Json list = Json::array();
    for (int id = 1; id <= records; ++id) {
        Json record{{"id", id},
                    {"employee_id", 7},
                    {"order_id", 50000 + id},
                    {"order_total", std::to_string(50 + id % 300) + ".90"},
                    {"status", statuses[id % 4]},
                    {"created_at", "2025-03-14 21:10:00"},
                    {"commission_type", id % 5 ? "percentage" : "fixed"},
                    {"commission_value", id % 5 ? "2.50" : "3.00"},
                    {"commission_amount", "4.25"},
                    {"employee_order_total", "120.00"},
                    {"fee_type", id % 6 ? "percent" : "value"},
                    {"fee_rate", "12.50"},
                    {"fee_amount", "12.00"}};
        if (id % 3) record["table_number"] = id % 40 + 1;
        if (id % 4 == 1) record["paid_at"] = "2025-03-15 10:00:00";
        list.push_back(record);
    }
    return list;
}
