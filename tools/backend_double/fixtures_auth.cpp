/*
 * Signs in the owner and the employees of one restaurant and flips its open and catalogue flags,
 * all against the double's state. A sign-in checks the required fields, finds the account under
 * "accounts", compares the password and builds an answer, and building that answer records a new
 * token under "tokens" with the name and email it belongs to. There are two ways in: by email,
 * through one route for the owner and one for employees, or by an account picked from the list for
 * a linked PC. Installation seeds the state keys that are absent, so values set beforehand are
 * kept.
 */
#include <QRandomGenerator>
#include <QUrlQuery>

#include "fixtures.h"
#include "fixtures_common.h"
#include "support/backend_double.h"
#include "util/json.h"

namespace {

// The restaurant of the profile fixture, the PC's linked restaurant after a sign-in.
constexpr qint64 restaurantId = 10;
const char* const restaurantName = "Cantina da Maria";

// These employees are separate from the state's "employees" array that the access-control fixture
// reads. The second one has a null phone and image, which the sign-in answer passes on as null.
Json initialAccounts() {
    return Json::parse(R"({
        "owner": {"id": 1, "email": "maria@example.com", "password": "123456",
                  "name": "Maria Souza", "zone_wise_topic": "zone_1_restaurant"},
        "employees": [
            {"id": 7, "email": "joao@example.com", "password": "1234", "f_name": "João",
             "l_name": "Lima", "phone": "+5511977776666", "image": "joao.png",
             "role": {"id": 2, "name": "Caixa"},
             "modules": ["order", "pos", "tables", "cashier", "printer"]},
            {"id": 8, "email": "ana@example.com", "password": "abc", "f_name": "Ana",
             "l_name": "Costa", "phone": null, "image": null, "role": {"id": 3, "name": "Garçom"},
             "modules": ["tables", "order"]}
        ]
    })");
}

// Shared by both email sign-ins for an unknown email and for a wrong password, so the answer does
// not tell which of the two failed.
ScriptedResponse wrongCredentials() {
    return ScriptedResponse::json(401,
                                  fixture::errorBody("auth-001", "E-mail ou senha incorretos."));
}

// 422 with the first field the back end requires that the body lacks; none when all are there.
std::optional<ScriptedResponse> missingField(const Json& body,
                                             std::initializer_list<const char*> fields) {
    // The order of the list decides which field is reported: with email and password both absent,
    // the answer names the email.
    for (const char* field : fields) {
        // The tests depend on their order, since indexing is valid just once the body is known to
        // be an object that holds the key. Null and empty text count as missing, while 0 and false
        // count as present. A body that is not an object is reported as lacking the first field.
        if (!body.is_object() || !body.contains(field) || body[field].is_null() ||
            (body[field].is_string() && body[field].get<std::string>().empty())) {
            const std::string message = std::string("O campo ") + field + " é obrigatório.";
            return ScriptedResponse::json(422, fixture::errorBody(field, message.c_str()));
        }
    }
    return std::nullopt;
}

// A new bearer token, remembered with who it belongs to so the device sessions can name them.
std::string issueToken(BackendDouble& backend, const char* userType, const std::string& name,
                       const std::string& email) {
    // The token is readable up to its random part, for example "dbl-vendor-" followed by a 64-bit
    // number in hexadecimal.
    const std::string token =
        std::string("dbl-") + userType + "-" +
        QString::number(QRandomGenerator::global()->generate64(), 16).toStdString();
    // Earlier tokens of the same account stay in the map, so signing in again adds a session
    // instead of replacing one.
    backend.state()["tokens"][token] = {
        {"user_type", userType}, {"user_name", name}, {"user_email", email}};
    return token;
}

// Building the answer has a side effect, as it issues a token; call it once per successful
// sign-in. The token goes to another key of the state, so the reference to the owner stays valid
// meanwhile.
Json ownerAnswer(BackendDouble& backend) {
    const Json& owner = backend.state()["accounts"]["owner"];
    return {{"token", issueToken(backend, "vendor", owner["name"].get<std::string>(),
                                 owner["email"].get<std::string>())},
            {"zone_wise_topic", owner["zone_wise_topic"]}};
}

// The names and the email must be text, because get<std::string>() throws on null. The other
// fields are copied as JSON and may be null. As with the owner, the call issues a token, so it
// belongs after the password check.
Json employeeAnswer(BackendDouble& backend, const Json& employee) {
    const std::string name =
        employee["f_name"].get<std::string>() + " " + employee["l_name"].get<std::string>();
    return {{"token",
             issueToken(backend, "vendor_employee", name, employee["email"].get<std::string>())},
            {"modules", employee["modules"]},
            {"image", employee["image"]},
            {"role", employee["role"]},
            {"f_name", employee["f_name"]},
            {"l_name", employee["l_name"]},
            {"email", employee["email"]},
            {"phone", employee["phone"]},
            // The back end writes the restaurant's vendor id as text.
            {"vendor_id", std::to_string(restaurantId)},
            {"restaurant_id", restaurantId}};
}

// Returns the first match as a pointer into the given accounts, or null. The comparison includes
// the JSON type, so the id 7 is found by the number 7 but not by the text "7". The key has to
// exist in the employees searched, because reading an absent key of a constant object is not
// allowed.
const Json* employeeWhere(const Json& accounts, const char* key, const Json& value) {
    for (const Json& employee : accounts["employees"])
        if (employee[key] == value) return &employee;
    return nullptr;
}

}  // namespace

// The handlers hold the backend by reference, so it must outlive them. The flags, accounts and
// tokens seeded here are then read without an existence check, so the seeding has to come before
// any request.
void installAuthFixtures(BackendDouble& backend) {
    Json& state = backend.state();
    if (!state.contains("restaurant_active")) state["restaurant_active"] = true;
    if (!state.contains("catalog_online")) state["catalog_online"] = false;
    if (!state.contains("accounts")) state["accounts"] = initialAccounts();
    if (!state.contains("tokens")) state["tokens"] = Json::object();

    // The back end flips the restaurant's open state and the catalogue's publication itself; the
    // double keeps both flags in its state so a later fixture (the profile) can show them.
    backend.on("POST", "/api/v1/vendor/update-active-status", [&backend](const RecordedRequest&) {
        Json& s = backend.state();
        // The request carries no target value: the flag is inverted, so sending it twice restores
        // the first state. The message below is chosen from the new value.
        s["restaurant_active"] = !s["restaurant_active"].get<bool>();
        return ScriptedResponse::json(
            200, {{"message", s["restaurant_active"].get<bool>() ? "Restaurante aberto"
                                                                 : "Restaurante fechado"}});
    });
    backend.on("POST", "/api/v1/vendor/toggle-catalog-online-status",
               [&backend](const RecordedRequest&) {
                   Json& s = backend.state();
                   // Also a plain toggle, but the answer includes the resulting flag next to the
                   // message.
                   s["catalog_online"] = !s["catalog_online"].get<bool>();
                   return ScriptedResponse::json(
                       200, {{"message", s["catalog_online"].get<bool>() ? "Catálogo publicado"
                                                                         : "Catálogo despublicado"},
                             {"catalog_online", s["catalog_online"]}});
               });

    // The owner signs in with "maria@example.com" and the password kept in the state ("123456"
    // until a recovery or a change sets another).
    backend.on("POST", "/api/v1/auth/vendor/login", [&backend](const RecordedRequest& request) {
        const Json body = request.json();
        // Missing fields give 422 before any account is looked at; wrong values give 401 further
        // down.
        if (auto refused = missingField(body, {"email", "password"})) return *refused;
        const Json& owner = backend.state()["accounts"]["owner"];
        if (fixture::textField(body, "email") != owner["email"].get<std::string>() ||
            fixture::textField(body, "password") != owner["password"].get<std::string>())
            return wrongCredentials();
        return ScriptedResponse::json(200, ownerAnswer(backend));
    });

    backend.on(
        "POST", "/api/v1/auth/vendor-employee/login", [&backend](const RecordedRequest& request) {
            const Json body = request.json();
            if (auto refused = missingField(body, {"email", "password"})) return *refused;
            const Json* employee = employeeWhere(backend.state()["accounts"], "email",
                                                 fixture::textField(body, "email"));
            // The null test must come first, as the password is read through the pointer.
            if (!employee ||
                fixture::textField(body, "password") != (*employee)["password"].get<std::string>())
                return wrongCredentials();
            return ScriptedResponse::json(200, employeeAnswer(backend, *employee));
        });

    // The accounts of the linked restaurant, for the sign-in on a linked PC.
    backend.on(
        "GET", "/api/v1/auth/restaurant-accounts", [&backend](const RecordedRequest& request) {
            const QUrlQuery query(request.query);
            // The device id just has to be present; it is not compared with anything. It is
            // checked before the restaurant, so a request lacking both gets 422.
            if (query.queryItemValue(QStringLiteral("device_uuid")).isEmpty())
                return ScriptedResponse::json(
                    422, fixture::errorBody("device_uuid", "O campo device_uuid é obrigatório."));
            // Query values are text, so the id is compared as text: "10" matches, "010" does not.
            if (query.queryItemValue(QStringLiteral("vendor_id")) != QString::number(restaurantId))
                return ScriptedResponse::json(
                    404, fixture::errorBody("vendor", "Restaurante não encontrado."));
            const Json& accounts = backend.state()["accounts"];
            Json list = Json::array();
            // The owner leads the list. The type and id given here are what the sign-in by account
            // expects back, and no password or email is included.
            list.push_back({{"type", "vendor"},
                            {"id", accounts["owner"]["id"]},
                            {"name", accounts["owner"]["name"]}});
            for (const Json& employee : accounts["employees"])
                list.push_back({{"type", "employee"},
                                {"id", employee["id"]},
                                {"name", employee["f_name"].get<std::string>() + " " +
                                             employee["l_name"].get<std::string>()}});
            return ScriptedResponse::json(
                200, {{"restaurant_name", restaurantName}, {"accounts", list}});
        });

    backend.on("POST", "/api/v1/auth/login-by-account", [&backend](const RecordedRequest& request) {
        const Json body = request.json();
        // With several fields missing, the one named is the first in this order.
        if (auto refused =
                missingField(body, {"device_uuid", "vendor_id", "type", "id", "password"}))
            return *refused;
        // Here the id comes from JSON and is compared as a number, so the text "10" is answered
        // with 404, unlike in the query of the account list.
        if (body["vendor_id"] != Json(restaurantId))
            return ScriptedResponse::json(
                404, fixture::errorBody("vendor", "Restaurante não encontrado."));
        const Json& accounts = backend.state()["accounts"];
        const std::string password = fixture::textField(body, "password");
        // Just "employee" selects an employee; any other type that is not empty is handled as the
        // owner below.
        if (fixture::textField(body, "type") == "employee") {
            // The id is passed on as sent, so it must be a number to match. An unknown id and a
            // wrong password give the same 401.
            const Json* employee = employeeWhere(accounts, "id", body["id"]);
            if (!employee || password != (*employee)["password"].get<std::string>())
                return ScriptedResponse::json(401,
                                              fixture::errorBody("auth-001", "Senha incorreta."));
            return ScriptedResponse::json(200, employeeAnswer(backend, *employee));
        }
        // Both the id and the password must match the owner's. The JSON comparison also turns down
        // an id sent as text.
        if (body["id"] != accounts["owner"]["id"] ||
            password != accounts["owner"]["password"].get<std::string>())
            return ScriptedResponse::json(401, fixture::errorBody("auth-001", "Senha incorreta."));
        return ScriptedResponse::json(200, ownerAnswer(backend));
    });
}
