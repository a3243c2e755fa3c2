/*
 * Serves the payout methods, the payout report and the bank-data update. The list, store,
 * make-default and delete handlers share one PayoutState, so each command shows in the next list
 * answer. The report is built from constants on every request and does not follow those commands.
 * The bank data goes into the profile in the backend's own state instead.
 */
#include <QString>

#include <memory>

#include "fixtures.h"
#include "fixtures_common.h"
#include "support/backend_double.h"
#include "util/json.h"

// The payout side of the wallet: 25 saved payout methods over three pages of 10 with the default
// on the third (a reader of the first page alone would warn that none is set), their store,
// make-default and delete commands kept in memory, the payout report with one payout whose method
// was deleted since, and the bank-data update written into the profile.
namespace {

constexpr int savedMethodsPerPage = 10;

// nextId only ever grows, so the id of a deleted method is not given out again.
struct PayoutState {
    Json methods = Json::array();
    qint64 nextId = 1;
};

// is_default is a number, 0 or 1, and not a boolean; makeDefault writes it the same way.
Json savedMethod(qint64 id, const char* name, Json fields, int isDefault) {
    return {{"id", id},
            {"restaurant_id", 10},
            {"delivery_man_id", nullptr},
            {"withdrawal_method_id", 1},
            {"method_name", name},
            {"method_fields", std::move(fields)},
            {"is_default", isDefault},
            {"created_at", "2024-05-01T10:00:00.000000Z"},
            {"updated_at", "2024-05-01T10:00:00.000000Z"}};
}

void seedMethods(PayoutState& state) {
    const char* banks[] = {"Banco do Brasil", "Itaú", "Nubank", "Caixa", "Bradesco"};
    // For i = 22 this gives id 23, a PIX method at Nubank with account 10814, and the comparison i
    // == 22 becomes its is_default of 1. The other rows get 0.
    for (int i = 0; i < 25; ++i) {
        const qint64 id = state.nextId++;
        Json fields = Json::array();
        fields.push_back({{"user_input", "bank_name"}, {"user_data", banks[i % 5]}});
        fields.push_back(
            {{"user_input", "account_no"}, {"user_data", std::to_string(10000 + 37 * i)}});
        // The default is the 23rd: on the third page.
        state.methods.push_back(
            savedMethod(id, i % 3 == 1 ? "PIX" : "Conta bancária", std::move(fields), i == 22));
    }
}

// Returns null for an unknown kind, which storeMethod has to test before it builds a method from
// the name.
const char* kindName(const std::string& kindId) {
    if (kindId == "1") return "Conta bancária";
    if (kindId == "2") return "PIX";
    if (kindId == "3") return "Retirada no caixa";
    return nullptr;
}

// The offset parameter is a page number counted from 1, not a row index. Page 3 starts at row (3 -
// 1) * 10 = 20 and holds the last five of 25 methods; page 4 is empty but still reports the total.
// A missing, non-numeric or lower offset is read as 1. In the answer limit and offset are strings
// while total_size is a number.
Json methodPage(const PayoutState& state, const RecordedRequest& r) {
    bool ok = false;
    int offset = fixture::queryParameter(r, "offset").toInt(&ok);
    if (!ok || offset < 1) offset = 1;
    Json page = Json::array();
    const std::size_t first = std::size_t(offset - 1) * savedMethodsPerPage;
    for (std::size_t i = first; i < state.methods.size() && i < first + savedMethodsPerPage; ++i)
        page.push_back(state.methods[i]);
    return {{"total_size", state.methods.size()},
            {"limit", std::to_string(savedMethodsPerPage)},
            {"offset", std::to_string(offset)},
            {"methods", page}};
}

ScriptedResponse storeMethod(PayoutState& state, const RecordedRequest& r) {
    const Json body = r.json();
    const std::string kind = fixture::textField(body, "withdraw_method_id");
    const char* name = kindName(kind);
    if (!name) return fixture::refused(403, "withdraw_method_id", "Escolha um método válido.");
    Json fields = Json::array();
    // Every key except the kind becomes one input/data pair, so the form's fields need not be
    // known here. A value that is not a string is stored as an empty one.
    for (auto it = body.begin(); it != body.end(); ++it) {
        if (it.key() == "withdraw_method_id") continue;
        fields.push_back({{"user_input", it.key()},
                          {"user_data", it.value().is_string() ? it.value() : Json("")}});
    }
    // A new method is never the default, even when it is the only one; that takes a separate
    // make-default command.
    state.methods.push_back(savedMethod(state.nextId++, name, std::move(fields), 0));
    return ScriptedResponse::json(200, {{"message", "Método adicionado"}});
}

ScriptedResponse makeDefault(PayoutState& state, const RecordedRequest& r) {
    const Json body = r.json();
    bool ok = false;
    const qint64 id = QString::fromStdString(fixture::textField(body, "id")).toLongLong(&ok);
    // The id has to be confirmed before the loop: an unknown one would match no method and clear
    // the default of all of them.
    if (!ok || !fixture::entryWithId(state.methods, id))
        return fixture::refused(404, "id", "Método não encontrado.");
    // One pass sets the chosen method and clears the others, so at most one default remains.
    for (Json& method : state.methods) method["is_default"] = method["id"] == id ? 1 : 0;
    return ScriptedResponse::json(200, {{"message", "Método padrão definido"}});
}

ScriptedResponse deleteMethod(PayoutState& state, const RecordedRequest& r) {
    const Json body = r.json();
    const Json* id = body.is_object() && body.contains("id") ? &body["id"] : nullptr;
    // The body must carry the id as a JSON integer and "_method" as "delete"; an id sent as "5" is
    // refused with 403, whereas an integer that matches no method gets 404.
    if (!id || !id->is_number_integer() || fixture::textField(body, "_method") != "delete")
        return fixture::refused(403, "id", "Pedido inválido.");
    for (auto it = state.methods.begin(); it != state.methods.end(); ++it) {
        if ((*it)["id"] == *id) {
            // Return at once, as erase invalidates the iterator. Deleting the default promotes no
            // other method, so the list is then without one.
            state.methods.erase(it);
            return ScriptedResponse::json(200, {{"message", "Método excluído"}});
        }
    }
    return fixture::refused(404, "id", "Método não encontrado.");
}

// Statuses and method kinds cycle with the index, and days run from 20 down to 11, which keeps
// them at two digits. The fourth payout, id 903, has no withdraw_method key at all, not a null
// one. method_fields is an object here, while the saved methods hold an array of input/data pairs.
Json disbursementReport() {
    const char* statuses[] = {"completed", "pending", "canceled", "completed"};
    Json payouts = Json::array();
    for (int i = 0; i < 10; ++i) {
        Json payout = {{"id", 900 + i},
                       {"disbursement_id", 40 + i},
                       {"restaurant_id", 10},
                       {"delivery_man_id", nullptr},
                       {"disbursement_amount", 150.5 + 25 * i},
                       {"payment_method", 1 + i % 3},
                       {"status", statuses[i % 4]},
                       {"created_at", "2024-05-" + std::to_string(20 - i) + "T14:30:00.000000Z"},
                       {"updated_at", "2024-05-20T14:30:00.000000Z"}};
        // The fourth payout's method has been deleted since.
        if (i != 3)
            payout["withdraw_method"] = {
                {"id", 20 + i},
                {"restaurant_id", 10},
                {"delivery_man_id", nullptr},
                {"withdrawal_method_id", 1},
                {"method_name", i % 2 ? "PIX" : "Conta bancária"},
                {"method_fields", {{"transaction_id", "TX" + std::to_string(i)}}},
                {"is_default", i == 0 ? 1 : 0},
                {"created_at", "2024-05-01T10:00:00.000000Z"},
                {"updated_at", "2024-05-01T10:00:00.000000Z"}};
        payouts.push_back(std::move(payout));
    }
    // The totals are fixed figures and not sums of the rows, and total_size is 14 although ten
    // payouts are sent. The handler reads no parameters, so every request gets this same page.
    return {{"total_size", 14},   {"limit", "10"},           {"offset", "1"},
            {"pending", 1250.75}, {"completed", 8420},       {"canceled", 310.2},
            {"complete_day", 7},  {"disbursements", payouts}};
}

}  // namespace

void installDisbursementFixtures(BackendDouble& backend) {
    // The handlers hold copies of this pointer, which keep the state alive after the installer
    // returns.
    auto state = std::make_shared<PayoutState>();
    seedMethods(*state);
    backend.on("GET", "/api/v1/vendor/withdraw-method/list", [state](const RecordedRequest& r) {
        return ScriptedResponse::json(200, methodPage(*state, r));
    });
    backend.on("POST", "/api/v1/vendor/withdraw-method/store",
               [state](const RecordedRequest& r) { return storeMethod(*state, r); });
    backend.on("POST", "/api/v1/vendor/withdraw-method/make-default",
               [state](const RecordedRequest& r) { return makeDefault(*state, r); });
    backend.on("POST", "/api/v1/vendor/withdraw-method/delete",
               [state](const RecordedRequest& r) { return deleteMethod(*state, r); });
    backend.on("GET", "/api/v1/vendor/get-disbursement-report", [](const RecordedRequest&) {
        return ScriptedResponse::json(200, disbursementReport());
    });
    backend.on("PUT", "/api/v1/vendor/update-bank-info", [&backend](const RecordedRequest& r) {
        const Json body = r.json();
        Json& profile = backend.state()["profile"];
        // The values are checked and written in this order, each under the same key in the
        // profile; the first empty one ends the request with a refusal naming it.
        for (const char* key : {"bank_name", "branch", "holder_name", "account_no"}) {
            const std::string value = fixture::textField(body, key);
            if (value.empty()) return fixture::refused(403, key, "Preencha os dados bancários.");
            profile[key] = value;
        }
        return ScriptedResponse::json(200, {{"message", "Dados bancários atualizados"}});
    });
}
