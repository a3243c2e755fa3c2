/*
 * Seeds the current month's fee and commission records, then registers five routes for each kind
 * that read and change the same arrays. Handlers look the arrays up in the backend's state on each
 * request, so a record posted, marked paid or voided shows in the next report. The kind's text
 * serves as route segment, as state key and, through keysOf, as the choice of field names. Dates
 * are compared as text; seeded amounts are stored as text and become numbers just for summing.
 * Voided records stay in the lists but add nothing to the summaries.
 */
#include "fixtures.h"
#include "fixtures_common.h"

#include <QDateTime>

#include <tsl/ordered_map.h>

#include <array>
#include <cmath>

#include "support/backend_double.h"
#include "util/json.h"

// A closed table writes one service-fee record per waiter and one commission per employee; the
// double keeps each under state["table_closing"] with the id it gave, beside a month of records
// of 40 employees made at start, and answers the fee reports from them: the summaries, one
// employee's records and the marking paid of a period.
namespace {

// Shared by the roster and the seeding, so each employee id that gets seeded records also has a
// name to fall back on.
constexpr int staffSize = 40;
// Each text is both the last part of a route and the key under table_closing, so changing one
// changes both.
const char* const kinds[] = {"service-fees", "commissions"};

// The amount's total key and the record's amount key of a kind.
struct KindKeys {
    // Key used in the summary answer for pending and paid together.
    const char* total;
    // Key read from the single records.
    const char* amount;
};

// Anything other than "commissions" gets the service-fee keys, so a third kind would need its own
// branch here.
KindKeys keysOf(const std::string& kind) {
    if (kind == "commissions") return {"total_commission", "commission_amount"};
    return {"total_fee", "fee_amount"};
}

// Rounds to the nearest hundredth, halves away from zero, so amounts derived from one another
// start from whole cents.
double cents(double amount) {
    return std::round(amount * 100) / 100;
}

// Money as the back end writes its decimals: a text with two decimals.
std::string moneyText(double amount) {
    return QString::number(cents(amount), 'f', 2).toStdString();
}

// Year first and zero-padded, so stamps sort as text in time order and their first ten characters
// are the day; the period filters depend on both.
QString stamp(const QDateTime& moment) {
    return moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// The staff of the records: the employee fixtures' three first, then 37 more.
Json staffRoster() {
    // Names come from the id alone: id 4 takes firsts[4] and lasts[28 % 9 = 1], "Felipe Barbosa".
    // The pairs repeat after 36 ids, so id 40 has that name too; tell employees apart by id, not
    // by name.
    static const std::array<const char*, 12> firsts = {"Bruno",  "Camila",   "Diego",  "Elisa",
                                                       "Felipe", "Gabriela", "Heitor", "Isabela",
                                                       "Júlio",  "Larissa",  "Marcos", "Natália"};
    static const std::array<const char*, 9> lasts = {"Almeida", "Barbosa",  "Cardoso",
                                                     "Duarte",  "Esteves",  "Ferreira",
                                                     "Gomes",   "Henrique", "Moraes"};
    Json staff = Json::array({{{"id", 1}, {"name", "João Pereira"}, {"role", "Gerente"}},
                              {{"id", 2}, {"name", "Ana Lima"}, {"role", "Garçom"}},
                              {{"id", 3}, {"name", "Carlos Souza"}, {"role", "Caixa"}}});
    for (int id = 4; id <= staffSize; ++id) {
        const std::string name = std::string(firsts[size_t(id) % firsts.size()]) + " " +
                                 lasts[size_t(id * 7) % lasts.size()];
        // Every seventh has no role, as the back end sends an employee whose role was deleted.
        const char* role = id % 7 == 0 ? "" : (id % 5 == 0 ? "Cumim" : "Garçom");
        // The test for seven goes before the one for five, so id 35, a multiple of both, has an
        // empty role.
        staff.push_back({{"id", id}, {"name", name}, {"role", role}});
    }
    return staff;
}

// The month so far before `started`: each employee closed a few tables on most days; the first
// week is paid, a few records were voided by cancelled sales, the rest is pending.
void seedMonth(Json& state, const QDateTime& started) {
    // Both made before either is held: a key added to the map moves the values held so far.
    Json& closing = state["table_closing"];
    // Fresh arrays drop whatever was recorded before and restart the ids at 1, so seeding belongs
    // before the first request.
    closing["service-fees"] = Json::array();
    closing["commissions"] = Json::array();
    Json& fees = closing["service-fees"];
    Json& commissions = closing["commissions"];
    const QDate first(started.date().year(), started.date().month(), 1);
    quint32 seed = 87;
    // A small generator with a fixed start, so the sequence of draws repeats from run to run. The
    // unsigned product wraps at 32 bits and the upper 16 are used, so `below` must be above 0 and
    // at most 65536. The first call, next(4), turns 87 into 1516558148, whose upper half is 23140,
    // and gives 0. Adding or removing a draw changes the records after it.
    const auto next = [&seed](int below) {
        seed = seed * 1103515245U + 12345U;
        return int((seed >> 16) % quint32(below));
    };
    qint64 order = 70000;
    for (QDate day = first; day <= started.date(); day = day.addDays(1)) {
        for (int employee = 1; employee <= staffSize; ++employee) {
            const int tables = next(4);
            for (int t = 0; t < tables; ++t) {
                ++order;
                const QDateTime at(day, QTime(11 + next(11), next(60)));
                // On the last day, tables that would close after the start are left out of both
                // kinds. Their order number is already used up, so order ids can have gaps while
                // record ids have none.
                if (at > started) continue;
                const double orderTotal = cents(40 + next(36000) / 100.0);
                // The employee's own share is 40 to 100 percent of the order, so it can't exceed
                // the total: 200.00 with a draw of 30 gives 70 percent, 140.00.
                const double ownItems = cents(orderTotal * (40 + next(61)) / 100.0);
                const bool paid = day.day() <= 7;
                // About one in forty is voided, and that wins over paid. Drawn once per table, so
                // the fee and the commission of an order start with the same status.
                const char* status = next(40) == 0 ? "voided" : (paid ? "paid" : "pending");
                const Json paidAt =
                    paid ? Json(stamp(QDateTime(day.addDays(1), QTime(18, 0))).toStdString())
                         : Json();
                // About one in nine has a null table number; the others get 1 to 30.
                const Json table = next(9) == 0 ? Json() : Json(1 + next(30));
                const std::string created = stamp(at).toStdString();
                // The fee is taken on the employee's own items, not on the whole order: on 140.00,
                // employee 10 gets 12.5 percent, 17.50, and employee 11 gets 10 percent, 14.00.
                fees.push_back(
                    {{"id", qint64(fees.size()) + 1},
                     {"employee_id", employee},
                     {"order_id", order},
                     {"table_number", table},
                     {"order_total", moneyText(orderTotal)},
                     {"employee_order_total", moneyText(ownItems)},
                     {"fee_name", "Taxa de serviço"},
                     {"fee_type", "percent"},
                     {"fee_rate", employee % 10 == 0 ? "12.50" : "10.00"},
                     {"fee_amount", moneyText(ownItems * (employee % 10 == 0 ? 0.125 : 0.1))},
                     {"status", status},
                     {"paid_at", paidAt},
                     {"created_at", created}});
                // Every fourth employee earns a flat 3.00 per order whatever its size. The others
                // earn 2.5 percent if their id is a multiple of three, else 5: on own items of
                // 120.00, employee 3 gets 3.00 and employee 5 gets 6.00.
                const bool fixed = employee % 4 == 0;
                const double rate = employee % 3 == 0 ? 2.5 : 5;
                // Here order_total holds the employee's own items, while the fee record holds the
                // whole order there, so total_order_value differs between the two summaries.
                commissions.push_back(
                    {{"id", qint64(commissions.size()) + 1},
                     {"employee_id", employee},
                     {"order_id", order},
                     {"table_number", table},
                     {"order_total", moneyText(ownItems)},
                     {"commission_type", fixed ? "fixed" : "percentage"},
                     {"commission_value", fixed ? "3.00" : moneyText(rate)},
                     {"commission_amount", moneyText(fixed ? 3 : ownItems * rate / 100)},
                     {"status", status},
                     {"paid_at", paidAt},
                     {"created_at", created}});
            }
        }
    }
}

// The name and role the reports show for an employee: the staff list's when it holds the
// employee, else the roster's.
std::pair<std::string, std::string> namesOf(BackendDouble& backend, qint64 employeeId) {
    Json& state = backend.state();
    if (Json* employee = fixture::entryWithId(state["employees"], employeeId)) {
        std::string name = fixture::textField(*employee, "f_name");
        const std::string last = fixture::textField(*employee, "l_name");
        if (!last.empty()) name += " " + last;
        // Stays empty when the employee has no integer role id or the role is not in the list.
        std::string role;
        const Json roleId = employee->value("employee_role_id", Json());
        if (roleId.is_number_integer())
            if (Json* found = fixture::entryWithId(state["employee_roles"], roleId.get<qint64>()))
                role = fixture::textField(*found, "name");
        return {name, role};
    }
    if (Json* member = fixture::entryWithId(state["fee_staff"], employeeId))
        return {fixture::textField(*member, "name"), fixture::textField(*member, "role")};
    // A posted record may carry an id found in neither list; it still gets a line, labelled with
    // the id.
    return {"Funcionário " + std::to_string(employeeId), ""};
}

// Seeded records hold amounts as text, while a posted one may hold numbers, so both are read. A
// missing key, null or text that is not a number counts as 0.
double amountOf(const Json& record, const char* key) {
    const Json value = record.value(key, Json());
    if (value.is_number()) return value.get<double>();
    if (value.is_string()) return QString::fromStdString(value.get<std::string>()).toDouble();
    return 0;
}

// The records of the period (their day from `from` to `to`), of one employee when one is asked.
template <class Visit>
void eachInPeriod(Json& records, const RecordedRequest& request, Visit visit) {
    const std::string from = fixture::queryParameter(request, "date_from").toStdString();
    const std::string to = fixture::queryParameter(request, "date_to").toStdString();
    const QString employee = fixture::queryParameter(request, "employee_id");
    for (Json& record : records) {
        const std::string day = fixture::textField(record, "created_at").substr(0, 10);
        // Both ends are included. An empty date_from sets no lower limit, but an empty date_to
        // lets no dated record through.
        if (day < from || day > to) continue;
        // Compared as numbers: a parameter that isn't a number becomes 0, which matches no seeded
        // employee.
        if (!employee.isEmpty() &&
            record.value("employee_id", Json()) != Json(employee.toLongLong()))
            continue;
        visit(record);
    }
}

Json summaryOf(BackendDouble& backend, const std::string& kind, const RecordedRequest& request) {
    const KindKeys keys = keysOf(kind);
    tsl::ordered_map<qint64, Json> lines;
    double pending = 0;
    double paid = 0;
    eachInPeriod(backend.state()["table_closing"][kind], request, [&](const Json& record) {
        const qint64 id = record.value("employee_id", Json(0)).get<qint64>();
        // The line is made before the voided check, so an employee whose records in the period are
        // all voided still appears, with zeros. Lines keep the order in which employees first turn
        // up.
        if (!lines.contains(id)) {
            const auto [name, role] = namesOf(backend, id);
            lines[id] = {{"employee_id", id}, {"employee_name", name},    {"role_name", role},
                         {"total_orders", 0}, {"total_order_value", 0.0}, {"pending_amount", 0.0},
                         {"paid_amount", 0.0}};
        }
        const std::string status = fixture::textField(record, "status");
        if (status == "voided") return;
        Json& line = lines[id];
        const double amount = amountOf(record, keys.amount);
        line["total_orders"] = line["total_orders"].get<qint64>() + 1;
        line["total_order_value"] =
            line["total_order_value"].get<double>() + amountOf(record, "order_total");
        // Any status other than "paid" that gets here counts as pending, including an unknown one
        // sent with a posted record.
        const char* bucket = status == "paid" ? "paid_amount" : "pending_amount";
        line[bucket] = line[bucket].get<double>() + amount;
        (status == "paid" ? paid : pending) += amount;
    });
    Json summary = Json::array();
    // Sums stay numbers until this point and are turned into text in a copy, so the total is added
    // from the unformatted values: 12.5 pending and 30 paid give "12.50", "30.00" and "42.50".
    for (auto& [id, line] : lines) {
        Json out = line;
        const double total =
            line["pending_amount"].get<double>() + line["paid_amount"].get<double>();
        for (const char* key : {"total_order_value", "pending_amount", "paid_amount"})
            out[key] = moneyText(line[key].get<double>());
        out[keys.total] = moneyText(total);
        summary.push_back(std::move(out));
    }
    return {{"date_from", fixture::queryParameter(request, "date_from").toStdString()},
            {"date_to", fixture::queryParameter(request, "date_to").toStdString()},
            {"totals",
             {{"pending_amount", moneyText(pending)},
              {"paid_amount", moneyText(paid)},
              {keys.total, moneyText(pending + paid)}}},
            {"summary", summary}};
}

ScriptedResponse markPaid(BackendDouble& backend, const std::string& kind,
                          const RecordedRequest& request, const QDateTime& now) {
    const Json body = request.json();
    const Json employee = body.is_object() ? body.value("employee_id", Json()) : Json();
    const std::string from = fixture::textField(body, "date_from");
    const std::string to = fixture::textField(body, "date_to");
    // Refuses before touching any record, so an incomplete request changes nothing.
    if (!employee.is_number_integer() || from.empty() || to.empty())
        return fixture::refused(422, "employee_id", "Informe o funcionário e o período.");
    int updated = 0;
    // Only pending records of that employee within the period, both days included, change. Paid
    // ones keep their paid_at and voided ones stay voided, so repeating the same request reports 0
    // updated.
    for (Json& record : backend.state()["table_closing"][kind]) {
        const std::string day = fixture::textField(record, "created_at").substr(0, 10);
        if (record.value("employee_id", Json()) != employee || day < from || day > to ||
            fixture::textField(record, "status") != "pending")
            continue;
        record["status"] = "paid";
        record["paid_at"] = stamp(now).toStdString();
        ++updated;
    }
    return ScriptedResponse::json(
        200, {{"message", "Registros marcados como pagos"}, {"updated", updated}});
}

void installKind(BackendDouble& backend, const char* kind, const QDateTime& started) {
    // The handlers copy this string and `started`, but hold the backend by reference, so it must
    // stay alive and in place while they can run.
    const std::string key = kind;
    const QString path = QStringLiteral("/api/v1/vendor/") + QString::fromLatin1(kind);
    // What the table closing writes: pending from the moment it arrives.
    backend.on("POST", path, [&backend, key, started](const RecordedRequest& request) {
        Json record = request.json();
        // The reports and updates call value() on the kept records, which needs an object, so
        // anything else is turned away here.
        if (!record.is_object()) return fixture::refused(422, "body", "Registro inválido");
        Json& kept = backend.state()["table_closing"][key];
        record["id"] = fixture::nextIdIn(kept);
        // A status sent by the client is kept, whereas id, paid_at and created_at are overwritten
        // whatever it sent.
        if (!record.contains("status")) record["status"] = "pending";
        record["paid_at"] = nullptr;
        // Time runs on the double's own clock: 90000 ms elapsed stamps the record a minute and a
        // half after `started`.
        record["created_at"] = stamp(started.addMSecs(backend.elapsedMs())).toStdString();
        fixture::rememberReceived(backend, "table_closing", key.c_str(), record);
        return ScriptedResponse::json(201, Json{{"message", "Registro salvo"}, {"data", record}});
    });
    backend.on("GET", path + QStringLiteral("/summary"),
               [&backend, key](const RecordedRequest& request) {
                   return ScriptedResponse::json(200, summaryOf(backend, key, request));
               });
    // Lists the records as stored, voided ones included, under the same period and employee filter
    // as the summary.
    backend.on("GET", path, [&backend, key](const RecordedRequest& request) {
        Json records = Json::array();
        eachInPeriod(backend.state()["table_closing"][key], request,
                     [&records](const Json& record) { records.push_back(record); });
        return ScriptedResponse::json(200, records);
    });
    backend.on("POST", path + QStringLiteral("/mark-paid-bulk"),
               [&backend, key, started](const RecordedRequest& request) {
                   return markPaid(backend, key, request, started.addMSecs(backend.elapsedMs()));
               });
    backend.on("POST", path + QStringLiteral("/void-by-order"),
               [&backend, key](const RecordedRequest& request) {
                   const Json body = request.json();
                   const Json order = body.is_object() ? body.value("order_id", Json()) : Json();
                   // Voids whatever the status was, paid included, and answers 200 even if nothing
                   // matched. It reaches one kind, so cancelling a sale takes a call on each
                   // route.
                   for (Json& record : backend.state()["table_closing"][key])
                       if (record.value("order_id", Json()) == order) record["status"] = "voided";
                   return ScriptedResponse::json(200, {{"message", "Registros estornados"}});
               });
}

}  // namespace

// The roster and the records are in the state before the routes exist, so the first request
// already finds them.
void installTablePaymentFixtures(BackendDouble& backend, const QDateTime& started) {
    backend.state()["fee_staff"] = staffRoster();
    seedMonth(backend.state(), started);
    for (const char* kind : kinds) installKind(backend, kind, started);
}
