/*
 * Lists, creates, edits and deletes add-on groups in the "addon_groups" array of the double's
 * state, which is seeded the first time a handler asks for it. A group refers to its add-ons and
 * sub-categories by id alone, and nothing here checks that those ids exist. Create and edit share
 * one body check and store the result after it has passed.
 */
#include "fixtures.h"
#include "fixtures_common.h"

#include "support/backend_double.h"
#include "util/json.h"

// The store's add-on groups, tied to the sub-categories of the category fixtures.
namespace {

// The three groups show the same fields in different JSON types: plain numbers in the first, text
// in the second, null limits and a boolean flag in the third. A client has to read them all. The
// ids in "addon_ids" follow the add-on seed, so 3, 5 and 6 are "Catupiry", "Calabresa" and "Borda
// recheada".
Json initialAddonGroups() {
    return Json::parse(R"([
        {"id": 1, "name": "Adicionais da pizza", "status": 1, "min": 0, "max": 3,
         "required_flag": 0, "addon_ids": [3, 5, 6], "category_ids": [100, 106]},
        {"id": 2, "name": "Turbine seu lanche", "status": 1, "min": "1", "max": "2",
         "required_flag": "1", "addon_ids": ["1", "2", "4"], "category_ids": ["101", "107"]},
        {"id": 3, "name": "Molhos", "status": 1, "min": null, "max": null,
         "required_flag": false, "addon_ids": [9], "category_ids": [101, 102, 109]}
    ])");
}

// Hands out the stored array itself, so pushes and erasures by the handlers persist.
Json& addonGroupState(BackendDouble& backend) {
    Json& state = backend.state();
    if (!state.contains("addon_groups")) state["addon_groups"] = initialAddonGroups();
    return state["addon_groups"];
}

// The name is the one required field, and it is checked before anything is written to the group.
std::optional<ScriptedResponse> applyAddonGroupBody(const Json& body, Json& group) {
    const std::string name = fixture::textField(body, "name");
    if (name.empty()) return fixture::refused(403, "name", "O nome do grupo é obrigatório.");
    group["name"] = name;
    // Set on edits too, so saving a group makes its status 1 whatever it was before.
    group["status"] = 1;
    // Values are stored in the type they were sent, so "2" stays text and comes back as text. A
    // key the body omits becomes null, even on an edit, rather than keeping its old value.
    for (const char* key : {"min", "max", "required_flag", "addon_ids", "category_ids"})
        group[key] = body.value(key, Json());
    return std::nullopt;
}

}  // namespace

void installAddonGroupFixtures(BackendDouble& backend) {
    backend.on("GET", "/api/v1/vendor/addon-group", [&backend](const RecordedRequest&) {
        return ScriptedResponse::json(200, addonGroupState(backend));
    });

    backend.on("POST", "/api/v1/vendor/addon-group/store", [&backend](const RecordedRequest& r) {
        Json& list = addonGroupState(backend);
        // The group joins the list after validation, so a refusal adds nothing.
        Json group = {{"id", fixture::nextIdIn(list)}};
        if (auto refusal = applyAddonGroupBody(r.json(), group)) return *refusal;
        list.push_back(group);
        return ScriptedResponse::json(200, {{"message", "Grupo de complementos adicionado"}});
    });

    backend.on("PUT", "/api/v1/vendor/addon-group/update", [&backend](const RecordedRequest& r) {
        const Json body = r.json();
        const Json id = body.is_object() ? body.value("id", Json()) : Json();
        // A text id such as "2" is not looked up; it gets the same 404 as an unknown group.
        Json* group = id.is_number_integer()
                          ? fixture::entryWithId(addonGroupState(backend), id.get<qint64>())
                          : nullptr;
        if (!group) return fixture::refused(404, "addon_group", "Grupo não encontrado.");
        // Edited as a copy and moved back on success. The id is not among the fields taken from
        // the body, so it survives the edit.
        Json changed = *group;
        if (auto refusal = applyAddonGroupBody(body, changed)) return *refusal;
        *group = std::move(changed);
        return ScriptedResponse::json(200, {{"message", "Grupo de complementos atualizado"}});
    });

    backend.on("POST", "/api/v1/vendor/addon-group/delete", [&backend](const RecordedRequest& r) {
        Json& list = addonGroupState(backend);
        // A missing or non-numeric id becomes 0, which matches none of the seeded groups.
        const qint64 id = fixture::queryParameter(r, "id").toLongLong();
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (it->value("id", qint64(-1)) == id) {
                // The return must follow directly, since erasing makes the iterator unusable.
                list.erase(it);
                return ScriptedResponse::json(200, {{"message", "Grupo de complementos removido"}});
            }
        }
        return fixture::refused(404, "addon_group", "Grupo não encontrado.");
    });
}
