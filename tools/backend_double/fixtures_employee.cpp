/*
 * Serves the employee and role endpoints of the backend double from two arrays in its shared JSON
 * state, employees and employee_roles. installEmployeeFixtures seeds them when absent and
 * registers handlers that look the arrays up again on each request, so a change made by one
 * request shows in the next. Employees arrive as multipart forms checked by applyForm, roles as
 * JSON bodies checked by roleBodyIsValid. The two are joined by employee_role_id only when the
 * staff list is read.
 */
#include "fixtures.h"
#include "fixtures_common.h"

#include <QRegularExpression>

#include "support/backend_double.h"
#include "util/json.h"

namespace {

// The modules value is itself JSON text inside a string, not an array; moduleText gives roles
// saved later the same shape.
Json initialRoles() {
    return Json::parse(R"([
        {"id": 1, "name": "Gerente", "status": 1, "restaurant_id": 10,
         "modules": "[\"order\",\"pos\",\"cashier\",\"tables\",\"table_config\",\"table_transfer_group\",\"table_delete\",\"table_reopen\",\"table_reprint_conferencia\",\"table_reprint_comanda\",\"delivery\",\"order_delete\",\"food\",\"stock\",\"report\",\"employee\",\"access_control\",\"customers\"]"},
        {"id": 2, "name": "Garçom", "status": 1, "restaurant_id": 10,
         "modules": "[\"order\",\"pos\",\"tables\"]"},
        {"id": 3, "name": "Caixa", "status": 1, "restaurant_id": 10,
         "modules": "[\"cashier\",\"pos\",\"order\",\"table_reprint\"]"}
    ])");
}

// The same field comes in several JSON types: status is 1 or true, commission_value is the text
// "5.00", the number 2.5 or null. Code that reads employees must cope with them.
Json initialEmployees() {
    return Json::parse(R"([
        {"id": 1, "f_name": "João", "l_name": "Pereira", "phone": "(11) 98888-1111",
         "email": "joao@cantinadamaria.example", "image": null, "employee_role_id": 1,
         "vendor_id": 1, "restaurant_id": 10, "status": 1,
         "commission_type": "percentage", "commission_value": "5.00", "password": "joao1234"},
        {"id": 2, "f_name": "Ana", "l_name": "Lima", "phone": "(11) 97777-2222",
         "email": "ana@cantinadamaria.example", "image": null, "employee_role_id": 2,
         "vendor_id": 1, "restaurant_id": 10, "status": 1,
         "commission_type": "fixed", "commission_value": 2.5, "password": "ana1234"},
        {"id": 3, "f_name": "Carlos", "l_name": "Souza", "phone": null,
         "email": "carlos@cantinadamaria.example", "image": null, "employee_role_id": 3,
         "vendor_id": 1, "restaurant_id": 10, "status": true,
         "commission_type": null, "commission_value": null, "password": "carlos1234"}
    ])");
}

// The id at the end of a path such as ".../update/7"; -1 when there is none.
qint64 trailingId(const QString& path) {
    // Anchored at the end, so "/update/7" gives 7 while "/update/7/" gives -1. Seeded and
    // generated ids are positive, so -1 ends as not found in the handlers.
    static const QRegularExpression digits(QStringLiteral("/(\\d+)$"));
    const QRegularExpressionMatch match = digits.match(path);
    return match.hasMatch() ? match.captured(1).toLongLong() : -1;
}

Json* findById(Json& list, qint64 id) {
    // An entry without an id yields null, which equals no number. The pointer leads into the array
    // itself: writes through it change the state, and it must not be used after an insertion or
    // removal there.
    for (Json& entry : list)
        if (entry.value("id", Json()) == Json(id)) return &entry;
    return nullptr;
}

qint64 nextId(const Json& list) {
    qint64 top = 0;
    // An empty list gives 1 and the seeded ids 1, 2, 3 give 4. Only present entries count, so once
    // the entry with the highest id is deleted its number is given out again.
    for (const Json& entry : list) {
        const Json id = entry.value("id", Json());
        if (id.is_number_integer()) top = std::max(top, id.get<qint64>());
    }
    return top + 1;
}

// Turns a request's module array into the text the state holds: ["pos", 3, "order"] becomes the
// string ["pos","order"], the number dropped. Anything but an array gives the text [].
Json moduleText(const Json& modules) {
    Json keys = Json::array();
    if (modules.is_array())
        for (const Json& key : modules)
            if (key.is_string()) keys.push_back(key);
    return keys.dump();
}

// The staff list as the back end gives it (passwords, which the double keeps for the supervisor
// authorisation, never leave it): each employee with its role embedded.
Json employeeList(BackendDouble& backend) {
    Json out = Json::array();
    Json& roles = backend.state()["employee_roles"];
    // The loop variable is a copy, so erasing the password and adding the role touch only the
    // reply; with a reference the stored password would be lost.
    for (Json employee : backend.state()["employees"]) {
        employee.erase("password");
        const Json roleId = employee.value("employee_role_id", Json());
        if (roleId.is_number_integer()) {
            // Looked up at read time, so a renamed role shows at once. If the role has been
            // deleted, the employee keeps employee_role_id but comes without a role key.
            if (Json* role = findById(roles, roleId.get<qint64>())) employee["role"] = *role;
        }
        out.push_back(std::move(employee));
    }
    return out;
}

// Fills an employee from the multipart form the program sends; a refusal when a required field
// is missing.
std::optional<ScriptedResponse> applyForm(BackendDouble& backend, const RecordedRequest& request,
                                          Json& employee, bool isNew) {
    // The checks all come before the first write, so a refusal leaves the employee as it was, and
    // the first failed check is the one reported.
    const QString firstName = request.formField(QStringLiteral("f_name"));
    const QString email = request.formField(QStringLiteral("email"));
    const QString roleId = request.formField(QStringLiteral("role_id"));
    const QString password = request.formField(QStringLiteral("password"));
    if (firstName.isEmpty()) return fixture::refused(403, "f_name", "O campo nome é obrigatório.");
    if (email.isEmpty()) return fixture::refused(403, "email", "O campo e-mail é obrigatório.");
    bool roleOk = false;
    const qint64 role = roleId.toLongLong(&roleOk);
    if (!roleOk || !findById(backend.state()["employee_roles"], role))
        return fixture::refused(403, "role_id", "Cargo inválido.");
    if (isNew && password.isEmpty())
        return fixture::refused(403, "password", "A senha é obrigatória.");
    // The employee's own id is left out of the comparison, or saving an edit with an unchanged
    // email would be refused. The match is exact, including case.
    for (const Json& other : backend.state()["employees"]) {
        if (other.value("email", Json()) == Json(email.toStdString()) &&
            other.value("id", Json()) != employee.value("id", Json()))
            return fixture::refused(403, "email", "Este e-mail já está em uso.");
    }

    employee["f_name"] = firstName.toStdString();
    employee["l_name"] = request.formField(QStringLiteral("l_name")).toStdString();
    employee["email"] = email.toStdString();
    const QString phone = request.formField(QStringLiteral("phone"));
    employee["phone"] = phone.isEmpty() ? Json() : Json(phone.toStdString());
    employee["employee_role_id"] = role;
    // An empty password on an edit means keep the present one; for a new employee it was refused
    // above.
    if (!password.isEmpty()) employee["password"] = password.toStdString();
    const QString type = request.formField(QStringLiteral("commission_type"));
    employee["commission_type"] = type.isEmpty() ? Json() : Json(type.toStdString());
    const QString value = request.formField(QStringLiteral("commission_value"));
    // Kept as the text received, so an edit turns the seeded number 2.5 into a string.
    employee["commission_value"] = value.isEmpty() ? Json() : Json(value.toStdString());
    const QList<RecordedPart> images = request.partsNamed(QStringLiteral("image"));
    // Only the file name is kept. Without a file part the image stays as it was: the old name on
    // an edit, null on a new employee.
    if (!images.isEmpty() && images.first().isFile)
        employee["image"] = images.first().fileName.toStdString();
    return std::nullopt;
}

// Builds a complete role, so an update replaces the old entry whole and sets status back to 1.
Json roleFromBody(const Json& body, qint64 id) {
    return {{"id", id},
            {"name", body.value("name", Json())},
            {"modules", moduleText(body.value("modules", Json()))},
            {"status", 1},
            {"restaurant_id", 10}};
}

bool roleBodyIsValid(const Json& body) {
    // The order matters: value() needs an object, and the const body["name"] needs the key to
    // exist, which the is_string test has proved by then. An empty modules array passes, an empty
    // name does not.
    return body.is_object() && body.value("name", Json()).is_string() &&
           !body["name"].get<std::string>().empty() && body.value("modules", Json()).is_array();
}

}  // namespace

void installEmployeeFixtures(BackendDouble& backend) {
    Json& state = backend.state();
    // Arrays already in the state are kept. The handlers hold backend by reference, so it must
    // outlive them.
    if (!state.contains("employees")) state["employees"] = initialEmployees();
    if (!state.contains("employee_roles")) state["employee_roles"] = initialRoles();

    backend.on("GET", "/api/v1/vendor/employee/list", [&backend](const RecordedRequest&) {
        return ScriptedResponse::json(200, employeeList(backend));
    });
    backend.on("GET", "/api/v1/vendor/employee/role/list", [&backend](const RecordedRequest&) {
        return ScriptedResponse::json(200, backend.state()["employee_roles"]);
    });

    backend.on("POST", "/api/v1/vendor/employee/store", [&backend](const RecordedRequest& request) {
        Json employee{{"id", nextId(backend.state()["employees"])},
                      {"image", nullptr},
                      {"vendor_id", 1},
                      {"restaurant_id", 10},
                      {"status", 1}};
        if (auto refusal = applyForm(backend, request, employee, true)) return *refusal;
        backend.state()["employees"].push_back(std::move(employee));
        return ScriptedResponse::json(201, {{"message", "Funcionário adicionado"}});
    });
    backend.onPrefix(
        "POST", "/api/v1/vendor/employee/update/", [&backend](const RecordedRequest& request) {
            Json* employee = findById(backend.state()["employees"], trailingId(request.path));
            if (!employee) return fixture::refused(404, "employee", "Funcionário não encontrado.");
            // The copy also carries over what the form does not set, such as status and vendor_id;
            // it replaces the entry only after applyForm accepts it.
            Json edited = *employee;
            if (auto refusal = applyForm(backend, request, edited, false)) return *refusal;
            *findById(backend.state()["employees"], trailingId(request.path)) = std::move(edited);
            return ScriptedResponse::json(200, {{"message", "Funcionário atualizado"}});
        });
    backend.on(
        "POST", "/api/v1/vendor/employee/delete", [&backend](const RecordedRequest& request) {
            const Json body = request.json();
            const Json id = body.is_object() ? body.value("employee_id", Json()) : Json();
            Json& employees = backend.state()["employees"];
            for (auto it = employees.begin(); it != employees.end(); ++it) {
                // The id must be a JSON integer: 3 matches, the text "3" ends in the 404.
                if (id.is_number_integer() && it->value("id", Json()) == id) {
                    // Erasing invalidates the iterator, so the handler returns at once instead of
                    // going on with the loop.
                    employees.erase(it);
                    return ScriptedResponse::json(200, {{"message", "Funcionário excluído"}});
                }
            }
            return fixture::refused(404, "employee", "Funcionário não encontrado.");
        });

    backend.on("POST", "/api/v1/vendor/employee/role/store",
               [&backend](const RecordedRequest& request) {
                   const Json body = request.json();
                   if (!roleBodyIsValid(body))
                       return fixture::refused(403, "name", "Informe o nome e os módulos.");
                   Json& roles = backend.state()["employee_roles"];
                   roles.push_back(roleFromBody(body, nextId(roles)));
                   return ScriptedResponse::json(200, {{"message", "Cargo criado"}});
               });
    backend.onPrefix("POST", "/api/v1/vendor/employee/role/update/",
                     [&backend](const RecordedRequest& request) {
                         const Json body = request.json();
                         // The id comes from the path and is kept, so employees that refer to the
                         // role stay linked to it.
                         const qint64 id = trailingId(request.path);
                         Json* role = findById(backend.state()["employee_roles"], id);
                         if (!role) return fixture::refused(404, "role", "Cargo não encontrado.");
                         if (!roleBodyIsValid(body))
                             return fixture::refused(403, "name", "Informe o nome e os módulos.");
                         *role = roleFromBody(body, id);
                         return ScriptedResponse::json(200, {{"message", "Cargo atualizado"}});
                     });
    backend.onPrefix(
        "DELETE", "/api/v1/vendor/employee/role/delete/",
        [&backend](const RecordedRequest& request) {
            const qint64 id = trailingId(request.path);
            Json& roles = backend.state()["employee_roles"];
            for (auto it = roles.begin(); it != roles.end(); ++it) {
                if (it->value("id", Json()) == Json(id)) {
                    roles.erase(it);
                    return ScriptedResponse::json(200, {{"message", "Cargo excluído"}});
                }
            }
            return fixture::refused(404, "role", "Cargo não encontrado.");
        });
}
