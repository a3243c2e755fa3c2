/*
 * Converts a staff record between the back end's JSON and EmployeeModel, using the same key names
 * in both directions. Reading runs through one JsonReader, so a key of the wrong type ends the
 * whole read with an exception and no half-filled record is returned. The nested role is read and
 * written by EmployeeRoleModel's own pair of methods.
 */
#include "features/employee/domain/models/employee_model.h"

#include "features/employee/domain/models/employee_status.h"
#include "util/json.h"
#include "util/json_reader.h"

EmployeeModel EmployeeModel::fromJson(const Json& json) {
    json::requireObject(json, "EmployeeModel");
    const JsonReader r(json);
    EmployeeModel e;
    e.id = r.integer("id");
    e.fName = r.text("f_name");
    e.lName = r.text("l_name");
    e.phone = r.text("phone");
    e.email = r.text("email");
    e.image = r.text("image");
    e.employeeRoleId = r.integer("employee_role_id");
    e.vendorId = r.integer("vendor_id");
    e.restaurantId = r.integer("restaurant_id");
    // A status that arrived as true is held as 1, and toJson writes it back as the number.
    e.status = employeeStatus(r);
    // Separate from employeeRoleId: EmployeeForm::prepare changes that id and leaves this embedded
    // record alone, so after an edit the two can name different roles.
    e.role = r.record<EmployeeRoleModel>("role");
    e.commissionType = r.text("commission_type");
    e.commissionValue = r.numberOrText("commission_value");
    return e;
}

Json EmployeeModel::toJson() const {
    Json out = Json::object();
    out["id"] = json::orNull(id);
    out["f_name"] = json::orNull(fName);
    out["l_name"] = json::orNull(lName);
    out["phone"] = json::orNull(phone);
    out["email"] = json::orNull(email);
    out["image"] = json::orNull(image);
    out["employee_role_id"] = json::orNull(employeeRoleId);
    out["vendor_id"] = json::orNull(vendorId);
    out["restaurant_id"] = json::orNull(restaurantId);
    out["status"] = json::orNull(status);
    if (role) out["role"] = role->toJson();
    out["commission_type"] = json::orNull(commissionType);
    out["commission_value"] = json::orNull(commissionValue);
    return out;
}
