/*
 * Serves the listing, adding, changing and deleting of flavour groups from one array in the
 * backend's state, so each change shows in the next listing. The handlers reach the array through
 * flavorGroupState, which fills it on first use. Adding and changing share applyFlavorGroupBody,
 * which checks the body before it writes anything.
 */
#include "fixtures.h"
#include "fixtures_common.h"

#include "support/backend_double.h"
#include "util/json.h"

// The flavour ("Multi Sabor") groups; group 3 is the one the catalogue's multi-flavour products
// name.
namespace {

// The groups differ in shape on purpose of coverage: group 2 has its limits and food ids as texts,
// and group 3 has no limits at all, so a reader must accept numbers, texts and missing fields.
Json initialFlavorGroups() {
    return Json::parse(R"([
        {"id": 1, "name": "Pizza Grande", "pricing_rule": "average", "min": 1, "max": 4,
         "food_ids": [1, 12, 24, 36, 48]},
        {"id": 2, "name": "Pizza Broto", "pricing_rule": "highest", "min": "1", "max": "2",
         "food_ids": ["13", "25"]},
        {"id": 3, "name": "Pizza Família", "pricing_rule": "highest",
         "food_ids": [1, 13, 37, 49, 61, 73]}
    ])");
}

// Returns a reference into the state, so callers edit the stored list itself. Only a missing key
// is seeded: once every group is deleted the list stays empty.
Json& flavorGroupState(BackendDouble& backend) {
    Json& state = backend.state();
    if (!state.contains("flavor_groups")) state["flavor_groups"] = initialFlavorGroups();
    return state["flavor_groups"];
}

// An empty result means the body was applied; otherwise it holds the refusal to send. Both checks
// come before the first write, so a refused body leaves the group as it was.
std::optional<ScriptedResponse> applyFlavorGroupBody(const Json& body, Json& group) {
    const std::string name = fixture::textField(body, "name");
    if (name.empty()) return fixture::refused(403, "name", "O nome do grupo é obrigatório.");
    // A missing field becomes null, which fails the array test and is refused just like an empty
    // list.
    const Json foods = body.value("food_ids", Json());
    if (!foods.is_array() || foods.empty())
        return fixture::refused(403, "food_ids", "Escolha ao menos um sabor.");
    group["name"] = name;
    // Fields absent from the body are stored as null, so an update without "min" clears the old
    // limit instead of keeping it.
    for (const char* key : {"pricing_rule", "min", "max"}) group[key] = body.value(key, Json());
    group["food_ids"] = foods;
    return std::nullopt;
}

}  // namespace

void installFlavorGroupFixtures(BackendDouble& backend) {
    backend.on("GET", "/api/v1/vendor/flavor-group", [&backend](const RecordedRequest&) {
        return ScriptedResponse::json(200, flavorGroupState(backend));
    });

    backend.on("POST", "/api/v1/vendor/flavor-group/store", [&backend](const RecordedRequest& r) {
        Json& list = flavorGroupState(backend);
        // The group joins the list only after its body is accepted, so a refusal leaves no
        // half-filled entry.
        Json group = {{"id", fixture::nextIdIn(list)}};
        if (auto refusal = applyFlavorGroupBody(r.json(), group)) return *refusal;
        list.push_back(group);
        return ScriptedResponse::json(200, {{"message", "Grupo de sabores adicionado"}});
    });

    backend.on("PUT", "/api/v1/vendor/flavor-group/update", [&backend](const RecordedRequest& r) {
        const Json body = r.json();
        const Json id = body.is_object() ? body.value("id", Json()) : Json();
        // Only a JSON integer is looked up: an id sent as the text "2" gets the 404 even though
        // group 2 exists.
        Json* group = id.is_number_integer()
                          ? fixture::entryWithId(flavorGroupState(backend), id.get<qint64>())
                          : nullptr;
        if (!group) return fixture::refused(404, "flavor_group", "Grupo não encontrado.");
        // The copy keeps what the body doesn't set, such as the id, and replaces the stored group
        // only once accepted.
        Json changed = *group;
        if (auto refusal = applyFlavorGroupBody(body, changed)) return *refusal;
        *group = std::move(changed);
        return ScriptedResponse::json(200, {{"message", "Grupo de sabores atualizado"}});
    });

    backend.on("POST", "/api/v1/vendor/flavor-group/delete", [&backend](const RecordedRequest& r) {
        Json& list = flavorGroupState(backend);
        // Text that isn't a number reads as 0, which none of the seeded groups has.
        const qint64 id = fixture::queryParameter(r, "id").toLongLong();
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (it->value("id", qint64(-1)) == id) {
                // Erasing invalidates the iterator, so the handler must return without going on
                // with the loop.
                list.erase(it);
                return ScriptedResponse::json(200, {{"message", "Grupo de sabores removido"}});
            }
        }
        return fixture::refused(404, "flavor_group", "Grupo não encontrado.");
    });
}
