/*
 * Answers the access-control endpoints of the backend double from one JSON tree, the
 * "access_control" entry of its state, which holds the owner, the settings per employee and the
 * authorisation log. Installation seeds that tree if it is absent; the handlers look it up again
 * on each request, so settings saved by a POST show in the next GET and in the list of accounts
 * allowed an action. Staff names and passwords come from the separate "employees" array, joined to
 * the settings by id. New authorisations go to the end of the log, which is served back filtered
 * by day.
 */
#include "fixtures.h"
#include "fixtures_common.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

#include "support/backend_double.h"
#include "util/json.h"

namespace {

// settingsFromBody demands and copies exactly these keys. "reprint_tickets" is not among them, so
// a saved object replaces an older one without carrying that key over.
const char* const settingKeys[] = {
    "cancel_items",    "cancel_items_unconfirmed", "reopen_table", "reprint_conferencia",
    "reprint_comanda", "transfer_order",           "group_tables"};

// Employee "1" holds the single "reprint_tickets" key instead of the two newer ones, which
// exercises the fallback in allows(). The two log entries differ on purpose in shape: ids appear
// both as numbers and as text, and "context" as an object and as null, so a reader of the log must
// accept both.
Json initialAccessControl() {
    return Json::parse(R"({
        "owner": {"id": 1, "name": "Maria Souza", "password": "maria1234",
                  "settings": {"cancel_items": true, "cancel_items_unconfirmed": true,
                               "reopen_table": true, "reprint_conferencia": true,
                               "reprint_comanda": true, "transfer_order": true,
                               "group_tables": true}},
        "employees": {
            "1": {"cancel_items": true, "cancel_items_unconfirmed": false, "reopen_table": true,
                  "reprint_tickets": true, "transfer_order": true, "group_tables": false}
        },
        "log": [
            {"id": 1, "action_key": "cancel_items", "authorizer_type": "vendor",
             "authorizer_id": 1, "authorizer_name": "Maria Souza",
             "requester_employee_id": 2, "requester_name": "Ana Lima",
             "context": {"table": "Mesa 4"}, "created_at": "2024-05-10T19:42:00.000000Z"},
            {"id": 2, "action_key": "reprint_tickets", "authorizer_type": "employee",
             "authorizer_id": "1", "authorizer_name": "João Pereira",
             "requester_employee_id": "3", "requester_name": "Carlos Souza",
             "context": null, "created_at": "2024-05-11T12:05:00.000000Z"}
        ]
    })");
}

// Two months of a busy restaurant's authorisations before the start, none of them of its own
// day: the owner's and the supervisors', asked for by the waiters or by no one, a name now and
// then written with blanks around it, and the older single reprint key among the new ones.
void addPastAuthorizations(Json& log, const QDateTime& started) {
    // The three tables have 7, 3 and 5 entries and are indexed by the same counter, so a
    // combination of action, authorizer and requester comes back after 105 entries.
    static const char* const actions[] = {"cancel_items",    "reopen_table",   "reprint_conferencia",
                                          "reprint_comanda", "transfer_order", "group_tables",
                                          "reprint_tickets"};
    static const char* const authorizers[] = {"Maria Souza", "João Pereira", " Maria Souza "};
    static const char* const requesters[] = {"Ana Lima", "Carlos Souza", "João Pereira", "",
                                             "ana lima"};
    // Starts above the ids 1 and 2 of the seeded log, so ids stay unique; the 2000 entries take
    // 100 to 2099.
    qint64 id = 100;
    for (int i = 0; i < 2000; ++i) {
        // The offset runs from -1 to -60 and then starts over: i = 0 and i = 60 both give the day
        // before the start, i = 59 gives sixty days before. The + and - work on i % 60, which
        // binds tighter, so the offset cannot reach 0, the start day itself.
        const QDate day = started.date().addDays(-1 - i % 60);
        // Hours go from 10 to 20 and minutes step by 7 modulo 60: i = 13 gives 12:31. The value is
        // local time and is converted to UTC when stored, so the hours in the log shift by the
        // zone's offset.
        const QDateTime at(day, QTime(10 + i % 11, (i * 7) % 60));
        // The test i % 3 == 1 must stay in step with the authorizers table, whose index 1 is the
        // supervisor and whose other two entries are the owner. Both carry the id 1, so the type
        // is what tells them apart.
        Json entry{{"id", id++},
                   {"action_key", actions[i % 7]},
                   {"authorizer_type", i % 3 == 1 ? "employee" : "vendor"},
                   {"authorizer_id", 1},
                   {"authorizer_name", authorizers[i % 3]},
                   {"requester_employee_id", nullptr},
                   {"requester_name", nullptr},
                   {"context", nullptr},
                   {"created_at", at.toUTC().toString(Qt::ISODateWithMs).toStdString()}};
        // The empty name at index 3 leaves "requester_name" null, so one entry in five has no
        // requester.
        const char* requester = requesters[i % 5];
        if (*requester) entry["requester_name"] = requester;
        log.push_back(entry);
    }
}

// Decides whether a settings object grants an action. A grant must be the JSON value true; 1 or
// "true" does not count, and an unknown action or a missing key means no. The old
// "reprint_tickets" key grants both newer reprint actions even if the newer key is present and
// false.
bool allows(const Json& settings, const std::string& action) {
    // value() throws on anything but an object, so other types are turned away first.
    if (!settings.is_object()) return false;
    if (settings.value(action, Json()) == Json(true)) return true;
    return (action == "reprint_conferencia" || action == "reprint_comanda") &&
           settings.value("reprint_tickets", Json()) == Json(true);
}

// Only the seven keys, each a boolean, are stored; a body that breaks that is refused.
std::optional<Json> settingsFromBody(const Json& body) {
    // A body that is not an object would make value() throw below.
    if (!body.is_object()) return std::nullopt;
    Json settings = Json::object();
    for (const char* key : settingKeys) {
        // A missing key reads as null, which fails the boolean test, so a partial body is refused
        // as a whole rather than merged with what is stored. Keys outside the table are dropped
        // because the result is built from the table.
        const Json v = body.value(key, Json());
        if (!v.is_boolean()) return std::nullopt;
        settings[key] = v;
    }
    return settings;
}

// Returns a pointer into the state, not a copy: it is good until the "employees" array changes,
// and null when no entry has the id. Ids compare as JSON values, so an entry with the text "7"
// does not match the number 7.
const Json* employeeById(BackendDouble& backend, qint64 id) {
    for (const Json& employee : backend.state()["employees"])
        if (employee.value("id", Json()) == Json(id)) return &employee;
    return nullptr;
}

// A null first name counts as empty, and a null or absent last name adds nothing, not even the
// blank between them.
std::string fullName(const Json& employee) {
    std::string name = employee.value("f_name", Json("")).is_string()
                           ? employee["f_name"].get<std::string>()
                           : std::string();
    if (employee.value("l_name", Json()).is_string())
        name += " " + employee["l_name"].get<std::string>();
    return name;
}

// The settings are keyed by the id written as text, since JSON object keys are strings: id 7 is
// looked up as "7". An employee without stored settings gets an empty object, which allows() reads
// as no permission at all. The result is a copy, so changing it does not change the state.
Json employeeSettings(BackendDouble& backend, qint64 id) {
    const Json& all = backend.state()["access_control"]["employees"];
    const std::string key = std::to_string(id);
    return all.contains(key) ? all[key] : Json::object();
}

}  // namespace

// The handlers keep a reference to the backend, so it must outlive them. They fetch the state
// through it on each call instead of keeping the local reference used here for seeding.
void installAccessControlFixtures(BackendDouble& backend, const QDateTime& started) {
    Json& state = backend.state();
    // State that is already there is kept as it is, and the past authorisations are added just
    // with a new seed; otherwise a second installation would append them again with the same ids.
    if (!state.contains("access_control")) {
        state["access_control"] = initialAccessControl();
        addPastAuthorizations(state["access_control"]["log"], started);
    }
    // The passwords of the staff live with the employee fixture.
    if (!state.contains("employees")) state["employees"] = Json::array();

    backend.on("GET", "/api/v1/vendor/access-control", [&backend](const RecordedRequest&) {
        return ScriptedResponse::json(
            200, {{"settings", backend.state()["access_control"]["owner"]["settings"]}});
    });
    // The owner's settings are replaced as a whole once the body has passed; a refusal leaves the
    // stored ones untouched.
    backend.on("POST", "/api/v1/vendor/access-control", [&backend](const RecordedRequest& request) {
        const std::optional<Json> settings = settingsFromBody(request.json());
        if (!settings) return fixture::refused(403, "settings", "Configuração inválida.");
        backend.state()["access_control"]["owner"]["settings"] = *settings;
        return ScriptedResponse::json(200, {{"message", "Configuração salva"}});
    });

    // Registered for the method "*", so the handler itself tells GET from POST and answers 405 to
    // the rest. The checks run in order: path, employee, then method, so a wrong method for an
    // unknown employee gets 404.
    backend.onPrefix("*", "/api/v1/vendor/employee/", [&backend](const RecordedRequest& request) {
        // The prefix also covers other employee paths; the anchored pattern lets through just
        // those with a numeric id and this ending.
        static const QRegularExpression path(
            QStringLiteral("^/api/v1/vendor/employee/(\\d+)/access-control$"));
        const QRegularExpressionMatch match = path.match(request.path);
        if (!match.hasMatch()) return fixture::refused(404, "path", "Not found");
        // Going through a number drops leading zeros, so "007" and "7" reach the same settings
        // key. Digits too large for 64 bits give 0.
        const qint64 id = match.captured(1).toLongLong();
        if (!employeeById(backend, id))
            return fixture::refused(404, "employee", "Funcionário não encontrado.");
        if (request.method == "GET")
            return ScriptedResponse::json(200, {{"settings", employeeSettings(backend, id)}});
        if (request.method != "POST") return fixture::refused(405, "method", "Method not allowed");
        const std::optional<Json> settings = settingsFromBody(request.json());
        if (!settings) return fixture::refused(403, "settings", "Configuração inválida.");
        backend.state()["access_control"]["employees"][std::to_string(id)] = *settings;
        return ScriptedResponse::json(200, {{"message", "Configuração salva"}});
    });

    backend.onPrefix(
        "GET", "/api/v1/vendor/access-control/authorized-for/",
        [&backend](const RecordedRequest& request) {
            // The action is what follows the prefix, with percent escapes decoded: a path ending
            // in "authorized-for/cancel_items" asks about "cancel_items".
            const std::string action =
                QUrl::fromPercentEncoding(
                    request.path
                        .mid(QStringLiteral("/api/v1/vendor/access-control/authorized-for/").size())
                        .toUtf8())
                    .toStdString();
            Json accounts = Json::array();
            // The owner, if allowed, comes first in the answer, followed by the allowed employees
            // in the order of the state's array.
            const Json& owner = backend.state()["access_control"]["owner"];
            if (allows(owner["settings"], action))
                accounts.push_back(
                    {{"type", "vendor"}, {"id", owner["id"]}, {"name", owner["name"]}});
            for (const Json& employee : backend.state()["employees"]) {
                const Json id = employee.value("id", Json());
                // The conversion to qint64 below needs a number, so entries with another kind of
                // id are passed over.
                if (!id.is_number_integer()) continue;
                if (allows(employeeSettings(backend, id.get<qint64>()), action))
                    accounts.push_back(
                        {{"type", "employee"}, {"id", id}, {"name", fullName(employee)}});
            }
            return ScriptedResponse::json(200, {{"accounts", accounts}});
        });

    backend.on("POST", "/api/v1/vendor/access-control/verify-account",
               [&backend](const RecordedRequest& request) {
                   const Json body = request.json();
                   // Fields are read only from an object; otherwise they stay null and fail the
                   // type test, which gives the same answer as a wrong password.
                   const Json type = body.is_object() ? body.value("type", Json()) : Json();
                   const Json id = body.is_object() ? body.value("id", Json()) : Json();
                   const Json password = body.is_object() ? body.value("password", Json()) : Json();
                   if (!type.is_string() || !id.is_number_integer() || !password.is_string())
                       return fixture::refused(403, "password", "Senha incorreta.");
                   const Json& owner = backend.state()["access_control"]["owner"];
                   // This password lives under "access_control" and is separate from the one under
                   // "accounts" that the sign-in checks; changing one does not change the other.
                   if (type == "vendor" && id == owner["id"] && password == owner["password"]) {
                       return ScriptedResponse::json(200, {{"type", "vendor"},
                                                           {"id", owner["id"]},
                                                           {"name", owner["name"]},
                                                           {"restaurant_id", 10},
                                                           {"settings", owner["settings"]}});
                   }
                   if (type == "employee") {
                       const Json* employee = employeeById(backend, id.get<qint64>());
                       // An employee without a password yields null here, which cannot equal the
                       // text required above, so the request is refused.
                       if (employee && employee->value("password", Json()) == password) {
                           return ScriptedResponse::json(
                               200, {{"type", "employee"},
                                     {"id", id},
                                     {"name", fullName(*employee)},
                                     {"restaurant_id", employee->value("restaurant_id", Json())},
                                     {"settings", employeeSettings(backend, id.get<qint64>())}});
                       }
                   }
                   // An unknown type, an unknown id and a wrong password all end here with one
                   // answer, so the caller cannot tell them apart.
                   return fixture::refused(403, "password", "Senha incorreta.");
               });

    backend.on(
        "POST", "/api/v1/vendor/access-authorizations", [&backend](const RecordedRequest& request) {
            const Json body = request.json();
            // The id has to be an integer because the employee lookup below converts it to qint64.
            if (!body.is_object() || !body.value("action_key", Json()).is_string() ||
                !body.value("authorizer_type", Json()).is_string() ||
                !body.value("authorizer_id", Json()).is_number_integer())
                return fixture::refused(403, "action_key", "Registro inválido.");
            Json& log = backend.state()["access_control"]["log"];
            // The new id is one above the highest integer id in the log, or 1 for an empty log.
            // With the seeded entries, which end at 2099, the first new one gets 2100.
            qint64 next = 1;
            for (const Json& entry : log)
                if (entry.value("id", Json()).is_number_integer())
                    next = std::max(next, entry["id"].get<qint64>() + 1);
            // The name is resolved now and stored in the entry, so a later renaming does not alter
            // the log. It stays empty when no account matches, and the entry is still written.
            std::string authorizerName;
            const Json& owner = backend.state()["access_control"]["owner"];
            if (body["authorizer_type"] == "vendor" && body["authorizer_id"] == owner["id"])
                authorizerName = owner["name"].get<std::string>();
            else if (const Json* employee =
                         employeeById(backend, body["authorizer_id"].get<qint64>()))
                authorizerName = fullName(*employee);
            // Requester and context are stored as null whatever the body carries, and the time is
            // the double's own clock in UTC.
            log.push_back(
                {{"id", next},
                 {"action_key", body["action_key"]},
                 {"authorizer_type", body["authorizer_type"]},
                 {"authorizer_id", body["authorizer_id"]},
                 {"authorizer_name", authorizerName},
                 {"requester_employee_id", nullptr},
                 {"requester_name", nullptr},
                 {"context", nullptr},
                 {"created_at",
                  QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString()}});
            return ScriptedResponse::json(201, {{"message", "Autorização registrada"}});
        });

    backend.on(
        "GET", "/api/v1/vendor/access-authorizations", [&backend](const RecordedRequest& request) {
            const QUrlQuery query(request.query);
            const std::string from =
                query.queryItemValue(QStringLiteral("date_from")).toStdString();
            const std::string to = query.queryItemValue(QStringLiteral("date_to")).toStdString();
            Json entries = Json::array();
            for (const Json& entry : backend.state()["access_control"]["log"]) {
                // The first ten characters of the timestamp are its UTC date. Dates written year
                // first sort as text in calendar order, so plain string comparison is enough, and
                // both limits are inclusive: "2024-05-10T19:42:00.000000Z" passes when both are
                // 2024-05-10 and drops out when date_from is 2024-05-11. An empty limit leaves
                // that side open.
                const std::string day =
                    entry.value("created_at", Json("")).get<std::string>().substr(0, 10);
                if ((from.empty() || day >= from) && (to.empty() || day <= to))
                    entries.push_back(entry);
            }
            return ScriptedResponse::json(200, {{"authorizations", entries}});
        });
}
