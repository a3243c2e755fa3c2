/*
 * Reads the status flag that both staff records share, catching a boolean before the strict
 * integer read can reject it.
 */
#include "features/employee/domain/models/employee_status.h"

#include "util/json.h"
#include "util/json_reader.h"

std::optional<qint64> employeeStatus(const JsonReader& reader) {
    const Json* v = reader.value("status");
    if (v && v->is_boolean()) return v->get<bool>() ? 1 : 0;
    return reader.integer("status");
}
