/*
 * Lists, creates, edits and deletes the store's add-ons in the "addons" array of the double's
 * state. The handlers reach the array through one accessor that seeds it on first use, and both
 * writing handlers pass the body through the same validation. They apply it to an object outside
 * the list and put that in place after it has passed, so a refused request leaves the list as it
 * was.
 */
#include "fixtures.h"
#include "fixtures_common.h"

#include "support/backend_double.h"
#include "util/json.h"

// The store's add-ons, the ids 1 to 12 that the catalogue's products carry, with their commands.
namespace {

// Ids follow the position in the table, starting at 1, so inserting or reordering rows changes
// which add-on a product or an add-on group points to. New rows belong at the end.
Json initialAddons() {
    struct Extra {
        const char* name;
        double price;
        int status;
        const char* stockType;
        int stock;
    };
    const Extra extras[] = {
        {"Bacon extra", 4, 1, "unlimited", 0},       {"Cheddar", 3.5, 1, "limited", 20},
        {"Catupiry", 4.5, 1, "unlimited", 0},        {"Ovo", 2, 1, "daily", 30},
        {"Calabresa", 4, 1, "unlimited", 0},         {"Borda recheada", 8, 1, "limited", 15},
        {"Batata palha", 1.5, 0, "unlimited", 0},    {"Queijo extra", 3.5, 1, "limited", 40},
        {"Molho especial", 0, 1, "unlimited", 0},    {"Picles", 1, 1, "unlimited", 0},
        {"Cebola caramelizada", 2.5, 1, "daily", 0}, {"Guacamole", 5, 0, "unlimited", 0},
    };
    Json list = Json::array();
    int id = 0;
    for (const Extra& e : extras) {
        ++id;
        // A stock of 0 in the table is sent as null, including for "Cebola caramelizada", whose
        // type is "daily". The single translation reuses the add-on's id as its own.
        list.push_back(
            {{"id", id},
             {"name", e.name},
             {"price", e.price},
             {"status", e.status},
             {"translations",
              Json::array({{{"id", id}, {"locale", "pt-BR"}, {"key", "name"}, {"value", e.name}}})},
             {"addon_stock", e.stock == 0 ? Json() : Json(e.stock)},
             {"stock_type", e.stockType}});
    }
    return list;
}

// Returns a reference into the state, so what the handlers change through it stays for later
// requests. The seed is written just when the key is absent; an emptied list is not filled again.
Json& addonState(BackendDouble& backend) {
    Json& state = backend.state();
    if (!state.contains("addons")) state["addons"] = initialAddons();
    return state["addons"];
}

// Writes the fields of the add-on the program sent over `addon`; a refusal when it lacks a name
// or a price.
std::optional<ScriptedResponse> applyAddonBody(const Json& body, Json& addon) {
    // Both required fields are checked before the first write, the name ahead of the price, so a
    // body lacking both is refused for the name.
    const std::string name = fixture::textField(body, "name");
    if (name.empty()) return fixture::refused(403, "name", "O nome do complemento é obrigatório.");
    const Json price = body.is_object() ? body.value("price", Json()) : Json();
    if (!price.is_number()) return fixture::refused(403, "price", "Informe o preço.");
    addon["name"] = name;
    addon["price"] = price;
    // The sheet sends no status: a new add-on starts active, an edited one keeps its own.
    const Json status = body.value("status", Json());
    // A null status counts as not sent. A new add-on holds nothing but its id here, so the
    // fallback of 1 applies; a copy of a stored one with status 0 stays at 0.
    addon["status"] = status.is_null() ? addon.value("status", Json(1)) : status;
    // Unlike the status, these fields do not keep their old value when the body omits them:
    // translations become an empty list, the stock null and the type "unlimited". An edit
    // therefore has to send them again.
    addon["translations"] = body.value("translations", Json::array());
    addon["addon_stock"] = body.value("addon_stock", Json());
    const std::string stockType = fixture::textField(body, "stock_type");
    addon["stock_type"] = stockType.empty() ? "unlimited" : stockType;
    return std::nullopt;
}

}  // namespace

void installAddonFixtures(BackendDouble& backend) {
    backend.on("GET", "/api/v1/vendor/addon", [&backend](const RecordedRequest&) {
        return ScriptedResponse::json(200, addonState(backend));
    });

    backend.on("POST", "/api/v1/vendor/addon/store", [&backend](const RecordedRequest& r) {
        Json& list = addonState(backend);
        // The id is worked out before validation but takes effect at push_back, so a refused
        // request uses none up.
        Json addon = {{"id", fixture::nextIdIn(list)}};
        if (auto refusal = applyAddonBody(r.json(), addon)) return *refusal;
        list.push_back(addon);
        return ScriptedResponse::json(200, {{"message", "Complemento adicionado"}});
    });

    backend.on("PUT", "/api/v1/vendor/addon/update", [&backend](const RecordedRequest& r) {
        const Json body = r.json();
        const Json id = body.is_object() ? body.value("id", Json()) : Json();
        // The pointer leads into the stored list, and stays null when the id is missing or not an
        // integer, which ends in the same 404 as an unknown id.
        Json* addon = id.is_number_integer()
                          ? fixture::entryWithId(addonState(backend), id.get<qint64>())
                          : nullptr;
        if (!addon) return fixture::refused(404, "addon", "Complemento não encontrado.");
        // Starting from a copy keeps the id, the status and any field the body does not cover.
        Json changed = *addon;
        if (auto refusal = applyAddonBody(body, changed)) return *refusal;
        *addon = std::move(changed);
        return ScriptedResponse::json(200, {{"message", "Complemento atualizado"}});
    });

    backend.on("POST", "/api/v1/vendor/addon/delete", [&backend](const RecordedRequest& r) {
        Json& list = addonState(backend);
        // Text that is not a number converts to 0, which no seeded add-on has, so it ends in the
        // 404 below.
        const qint64 id = fixture::queryParameter(r, "id").toLongLong();
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (it->value("id", qint64(-1)) == id) {
                // Erasing invalidates the iterator, so the handler must leave the loop at once.
                // Groups that list this id in "addon_ids" are not updated.
                list.erase(it);
                return ScriptedResponse::json(200, {{"message", "Complemento removido"}});
            }
        }
        return fixture::refused(404, "addon", "Complemento não encontrado.");
    });
}
