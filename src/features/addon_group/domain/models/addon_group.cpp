/*
 * Turns a group into JSON and back. Reading is strict about the object itself and lenient about
 * limits and id lists, through the helpers below; writing puts out every key each time, with null
 * for an absent optional.
 */
#include "features/addon_group/domain/models/addon_group.h"

#include "util/json.h"
#include "util/json_reader.h"

namespace {

std::optional<qint64> addonGroupLimit(const JsonReader& r, std::string_view key) {
    if (!r.has(key)) return 0;
    return r.integerOrText(key);
}

// A missing key or a value that is not an array gives an empty list. Order and repeats are kept:
// [4, "x", 4] reads as 4, 4.
QList<qint64> addonGroupIdList(const JsonReader& r, std::string_view key) {
    QList<qint64> ids;
    const Json* list = r.value(key);
    if (!list || !list->is_array()) return ids;
    for (const Json& entry : *list)
        if (const std::optional<qint64> id = json::integerOrText(entry)) ids.append(*id);
    return ids;
}

Json addonGroupIdsJson(const QList<qint64>& ids) {
    Json out = Json::array();
    for (qint64 id : ids) out.push_back(id);
    return out;
}

}  // namespace

AddonGroup AddonGroup::fromJson(const Json& json) {
    json::requireObject(json, "add-on group");
    const JsonReader r(json);
    AddonGroup g;
    g.id = r.integer("id");
    g.name = r.text("name");
    g.min = addonGroupLimit(r, "min");
    g.max = addonGroupLimit(r, "max");
    g.required_flag = r.flag("required_flag");
    g.addon_ids = addonGroupIdList(r, "addon_ids");
    g.category_ids = addonGroupIdList(r, "category_ids");
    return g;
}

Json AddonGroup::toJson() const {
    using json::orNull;
    Json out = Json::object();
    // A group not stored yet has no id and goes out with "id" null.
    out["id"] = orNull(id);
    out["name"] = orNull(name);
    out["min"] = orNull(min);
    out["max"] = orNull(max);
    out["required_flag"] = required_flag;
    out["addon_ids"] = addonGroupIdsJson(addon_ids);
    out["category_ids"] = addonGroupIdsJson(category_ids);
    return out;
}
