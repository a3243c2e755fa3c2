/*
 * Answers the payment side of the vendor API for the backend double: PIX settings, payment
 * methods, card-terminal charges, presales and express sales. installPaymentFixtures builds one
 * PaymentState and every route handler holds a shared pointer to it, so what a POST stores is what
 * the next GET answers. The seed sales go in while the routes are installed; after that, only
 * requests change the state. A charge has no clock behind it: it moves towards approval by being
 * read. The express list and its report take their totals from the same sum.
 */
#include <QDateTime>

#include <map>
#include <memory>

#include "fixtures.h"
#include "support/backend_double.h"
#include "util/json.h"

namespace {

// The handlers capture the shared_ptr by value, so this outlives installPaymentFixtures and lasts
// as long as a handler does.
struct PaymentState {
    Json pix = Json{{"pix_chave", "financeiro@cafe.com.br"},
                    {"pix_tipo", "email"},
                    {"pix_nome", "Cafe Tres Irmaos"},
                    {"pix_cidade", "Sao Paulo"}};
    Json methods = Json::array();
    // Reads of each charge so far: the terminal moves on with every read.
    std::map<std::string, int> chargeReads;
    // Filled together with chargeReads. A cancelled charge leaves its amount here, but no read
    // reaches it, because chargeReads alone decides whether a charge exists.
    std::map<std::string, double> chargeAmounts;
    // Only counts up, so the identifier of a cancelled charge is not given out again.
    int nextCharge = 1;
    Json presales = Json::array();
    Json express = Json::array();
};

// The offset is subtracted in seconds: at 12:00:00 UTC, utcNow(18) gives 11:42:00 with a trailing
// Z, and utcNow(0) the present moment.
std::string utcNow(qint64 minutesAgo) {
    return QDateTime::currentDateTimeUtc()
        .addSecs(-60 * minutesAgo)
        .toString(Qt::ISODate)
        .toStdString();
}

Json defaultMethods() {
    return Json::parse(R"([
        {"id": 1, "method_key": "dinheiro", "method_name": "Dinheiro", "enabled": true, "sort_order": 0},
        {"id": 2, "method_key": "pix", "method_name": "PIX", "enabled": true, "sort_order": 1},
        {"id": 3, "method_key": "credito", "method_name": "Cartão Crédito", "enabled": true, "sort_order": 2},
        {"id": 4, "method_key": "debito", "method_name": "Cartão Débito", "enabled": false, "sort_order": 3}])");
}

void installPixAndMethods(BackendDouble& backend, const std::shared_ptr<PaymentState>& state) {
    backend.on("GET", QStringLiteral("/api/v1/vendor/pix-config"),
               [state](const RecordedRequest&) { return ScriptedResponse::json(200, state->pix); });
    backend.on("POST", QStringLiteral("/api/v1/vendor/pix-config"),
               [state](const RecordedRequest& r) {
                   const Json body = r.json();
                   if (!body.is_object()) return ScriptedResponse::json(422, Json::object());
                   // The body replaces the settings whole: a field the request leaves out is gone
                   // from the next read, not kept from before.
                   state->pix = body;
                   return ScriptedResponse::json(200, state->pix);
               });
    backend.on(
        "GET", QStringLiteral("/api/v1/vendor/payment-methods"),
        [state](const RecordedRequest&) { return ScriptedResponse::json(200, state->methods); });
    backend.on("POST", QStringLiteral("/api/v1/vendor/payment-methods"),
               [state](const RecordedRequest& r) {
                   const Json body = r.json();
                   // The key has to be checked first: body is const, and the const operator[] may
                   // not be used for a key that is absent.
                   if (!body.is_object() || !body.contains("methods"))
                       return ScriptedResponse::json(422, Json::object());
                   state->methods = body["methods"];
                   // The answer wraps the list in an object, while the GET above answers the bare
                   // array.
                   return ScriptedResponse::json(200, Json{{"methods", state->methods}});
               });
}

void installCharges(BackendDouble& backend, const std::shared_ptr<PaymentState>& state) {
    backend.on("POST", QStringLiteral("/api/v1/vendor/pinpdv/charge"),
               [state](const RecordedRequest& r) {
                   const std::string id = "CHG" + std::to_string(state->nextCharge++);
                   const Json body = r.json();
                   state->chargeReads[id] = 0;
                   // A body that is no object, or has no "valor", still opens a charge, with
                   // amount 0.
                   state->chargeAmounts[id] = body.is_object() ? body.value("valor", 0.0) : 0.0;
                   return ScriptedResponse::json(201, Json{{"identificador", id}});
               });
    backend.onPrefix(
        "GET", QStringLiteral("/api/v1/vendor/pinpdv/charge/"), [state](const RecordedRequest& r) {
            const std::string id = r.path.section(QLatin1Char('/'), -1).toStdString();
            // Looked up with count before the increment below, since operator[] would create the
            // entry and turn an unknown or cancelled charge into a live one.
            if (!state->chargeReads.count(id)) return ScriptedResponse::json(404, Json::object());
            const int reads = ++state->chargeReads[id];
            // The count includes this read: the first answers "aguardando", the second and third
            // "processando", and the fourth and later ones "aprovada". A caller has to poll four
            // times to see the approval.
            if (reads < 2) return ScriptedResponse::json(200, Json{{"status", "aguardando"}});
            if (reads < 4) return ScriptedResponse::json(200, Json{{"status", "processando"}});
            // The amount is the one sent when the charge was opened. The nsu drops the three
            // letters "CHG" from the identifier, so CHG12 gives "00012".
            return ScriptedResponse::json(200, Json{{"status", "aprovada"},
                                                    {"valor", state->chargeAmounts[id]},
                                                    {"nsu", "000" + id.substr(3)},
                                                    {"bandeira", "VISA"}});
        });
    backend.onPrefix(
        "DELETE", QStringLiteral("/api/v1/vendor/pinpdv/charge/"),
        [state](const RecordedRequest& r) {
            // Once the counter is gone, a read of this charge answers 404. Erasing an unknown
            // identifier does nothing, so a repeated cancel gets 200 as well.
            state->chargeReads.erase(r.path.section(QLatin1Char('/'), -1).toStdString());
            return ScriptedResponse::json(200, Json::object());
        });
}

void installPresales(BackendDouble& backend, const std::shared_ptr<PaymentState>& state) {
    state->presales.push_back(Json{{"status", "aprovada"},
                                   {"valor", 42.5},
                                   {"descricao", "Mesa 3 — Crédito"},
                                   {"created_at", utcNow(18)},
                                   {"bandeira", "MASTERCARD"},
                                   {"nsu", "8812"}});
    state->presales.push_back(Json{{"status", "aguardando"},
                                   {"valor", 19.9},
                                   {"descricao", "Venda Débito"},
                                   {"created_at", utcNow(2)}});
    backend.on("GET", QStringLiteral("/api/v1/vendor/pinpdv/presale"),
               [state](const RecordedRequest&) {
                   return ScriptedResponse::json(200, Json{{"data", state->presales}});
               });
    backend.on("POST", QStringLiteral("/api/v1/vendor/pinpdv/presale"),
               [state](const RecordedRequest& r) {
                   Json body = r.json();
                   if (!body.is_object()) return ScriptedResponse::json(422, Json::object());
                   // Status and time are set here, over whatever the request sent; the other
                   // fields are kept as they came.
                   body["status"] = "aguardando";
                   body["created_at"] = utcNow(0);
                   // Goes in at the front, so the presale made last is the first one listed.
                   state->presales.insert(state->presales.begin(), body);
                   return ScriptedResponse::json(201, Json{{"ok", true}});
               });
}

// Sums approved sales only. Among those, a sale is pending while it is neither in the register nor
// linked to an order. With the seeds, E1 (58.0) and E2 (23.5) give 81.5 approved and 81.5 pending
// over two sales; once E1 is pushed to the register, 81.5 stays approved and 23.5 is pending over
// one. "conciliado" plays no part.
Json expressResumo(const Json& sales) {
    double approved = 0, pending = 0;
    qint64 pendingCount = 0;
    for (const Json& s : sales) {
        // The sales are const here, so each one must have every key read in this loop; the sale
        // lambda in installExpress sets them all.
        if (s["status"] != "aprovada") continue;
        approved += s["valor"].get<double>();
        if (!s["no_caixa"].get<bool>() && s["order_id"].is_null()) {
            pending += s["valor"].get<double>();
            ++pendingCount;
        }
    }
    return Json{
        {"total_aprovado", approved}, {"qtd_pendente", pendingCount}, {"total_pendente", pending}};
}

void installExpress(BackendDouble& backend, const std::shared_ptr<PaymentState>& state) {
    const auto sale = [](const char* id, const char* status, double valor, const char* brand,
                         qint64 ago) {
        return Json{{"identificador", id},
                    {"status", status},
                    {"valor", valor},
                    {"bandeira", brand},
                    {"nsu", std::string("77") + id},
                    {"pinpdv_em", utcNow(ago)},
                    {"terminal", "Balcão"},
                    {"conciliado", false},
                    {"order_id", nullptr},
                    {"no_caixa", false}};
    };
    state->express.push_back(sale("E1", "aprovada", 58.0, "VISA", 40));
    state->express.push_back(sale("E2", "aprovada", 23.5, "ELO", 25));
    state->express.push_back(sale("E3", "negada", 90.0, "VISA", 10));
    backend.on(
        "GET", QStringLiteral("/api/v1/vendor/pinpdv/express"), [state](const RecordedRequest&) {
            return ScriptedResponse::json(
                200, Json{{"data", state->express}, {"resumo", expressResumo(state->express)}});
        });
    backend.on(
        "GET", QStringLiteral("/api/v1/vendor/pinpdv/express/report"),
        [state](const RecordedRequest&) {
            const Json resumo = expressResumo(state->express);
            // The totals follow the state, while the count and the split by brand are written out
            // for the approved seeds, E1 and E2. They agree because no route adds a sale or
            // changes a status or an amount. A change to the seeds has to be made here too.
            return ScriptedResponse::json(
                200, Json{{"total", resumo["total_aprovado"]},
                          {"qtd", 2},
                          {"nao_contabilizadas",
                           {{"valor", resumo["total_pendente"]}, {"qtd", resumo["qtd_pendente"]}}},
                          {"por_bandeira", {{"VISA", 58.0}, {"ELO", 23.5}}}});
        });
    // The path ends in identifier and action: ".../express/E1/link" gives "E1" from the last
    // section but one and "link" from the last. One handler takes every method, because a link is
    // set and removed on the same path.
    backend.onPrefix(
        "*", QStringLiteral("/api/v1/vendor/pinpdv/express/"), [state](const RecordedRequest& r) {
            const QString id = r.path.section(QLatin1Char('/'), -2, -2);
            const QString action = r.path.section(QLatin1Char('/'), -1);
            for (Json& s : state->express) {
                if (s["identificador"] != id.toStdString()) continue;
                const Json body = r.json();
                // Each action changes one field, and an action not named here leaves the sale as
                // it was. Removing a link does not look into the body, since value() throws on
                // JSON that is no object and a DELETE may carry none.
                if (action == QLatin1String("reconcile"))
                    s["conciliado"] = body.value("conciliado", false);
                else if (action == QLatin1String("push-caixa"))
                    s["no_caixa"] = true;
                else if (action == QLatin1String("link"))
                    s["order_id"] = r.method == "DELETE" ? Json(nullptr)
                                                         : body.value("order_id", Json(nullptr));
                return ScriptedResponse::json(200, s);
            }
            return ScriptedResponse::json(
                404,
                Json{{"errors", {{{"code", "not_found"}, {"message", "Venda não encontrada"}}}}});
        });
}

}  // namespace

void installPaymentFixtures(BackendDouble& backend) {
    auto state = std::make_shared<PaymentState>();
    // The one part of the state that is seeded here; presales and express sales are added by their
    // own install functions, so each of those runs once per state.
    state->methods = defaultMethods();
    installPixAndMethods(backend, state);
    installCharges(backend, state);
    installPresales(backend, state);
    installExpress(backend, state);
}
