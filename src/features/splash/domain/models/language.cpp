/*
 * Reads and writes one entry of the configuration's language list.
 */
#include "features/splash/domain/models/language.h"

#include "features/splash/domain/models/model_json.h"
#include "util/json_reader.h"

Language Language::fromJson(const Json& json) {
    const JsonReader r(json);
    Language l;
    l.key = r.text("key");
    l.value = r.text("value");
    return l;
}

Json Language::toJson() const {
    Json j = Json::object();
    // The call is qualified because a plain `value` in this class names the member.
    j["key"] = config_json::value(key);
    j["value"] = config_json::value(value);
    return j;
}
