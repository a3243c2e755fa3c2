/*
 * Copies a key and value pair between JSON and optional texts, accepting an entry in which either
 * is missing.
 */
#include "common/models/language.h"

#include "util/json.h"
#include "util/json_reader.h"

Language Language::fromJson(const Json& json) {
    json::requireObject(json, "language");
    const JsonReader r(json);
    Language l;
    l.key = r.text("key");
    l.value = r.text("value");
    return l;
}

// A missing half still gets its key, so each entry has the same shape.
Json Language::toJson() const {
    Json j = Json::object();
    j["key"] = json::orNull(key);
    j["value"] = json::orNull(value);
    return j;
}
