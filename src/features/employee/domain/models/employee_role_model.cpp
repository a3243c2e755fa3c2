/*
 * Reads and writes a role record and decodes its module keys on demand. The record keeps the keys
 * as undecoded text, so fromJson accepts a role whose list is malformed, and moduleList then
 * answers with an empty list. Each moduleList call parses the text again.
 */
#include "features/employee/domain/models/employee_role_model.h"

#include "features/employee/domain/models/employee_status.h"
#include "util/json.h"
#include "util/json_reader.h"

QStringList EmployeeRoleModel::moduleList() const {
    if (!modules || modules->isEmpty()) return {};
    // A second parse, of JSON held inside a JSON text: ["order","pos"] gives two keys, while
    // {"order":1} parses but is refused below because it is not an array.
    const std::optional<Json> decoded = json::parse(json::toStd(*modules));
    if (!decoded || !decoded->is_array()) return {};
    QStringList keys;
    keys.reserve(static_cast<qsizetype>(decoded->size()));
    for (const Json& element : *decoded) keys.append(json::scalarText(element));
    return keys;
}

EmployeeRoleModel EmployeeRoleModel::fromJson(const Json& json) {
    json::requireObject(json, "EmployeeRoleModel");
    const JsonReader r(json);
    EmployeeRoleModel role;
    role.id = r.integer("id");
    role.name = r.text("name");
    role.modules = r.text("modules");
    role.status = employeeStatus(r);
    role.restaurantId = r.integer("restaurant_id");
    return role;
}

Json EmployeeRoleModel::toJson() const {
    Json out = Json::object();
    out["id"] = json::orNull(id);
    out["name"] = json::orNull(name);
    out["modules"] = json::orNull(modules);
    out["status"] = json::orNull(status);
    out["restaurant_id"] = json::orNull(restaurantId);
    return out;
}
