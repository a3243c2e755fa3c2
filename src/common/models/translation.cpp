/*
 * Converts one translated text between JSON and optional fields under the same four keys; unset
 * fields go through orNull on writing, so their keys stay in the object.
 */
#include "common/models/translation.h"

#include "util/json.h"
#include "util/json_reader.h"

Translation Translation::fromJson(const Json& json) {
    json::requireObject(json, "translation");
    const JsonReader r(json);
    Translation t;
    t.id = r.integer("id");
    t.locale = r.text("locale");
    t.key = r.text("key");
    t.value = r.text("value");
    return t;
}

Json Translation::toJson() const {
    using json::orNull;
    Json out = Json::object();
    out["id"] = orNull(id);
    out["locale"] = orNull(locale);
    out["key"] = orNull(key);
    out["value"] = orNull(value);
    return out;
}
