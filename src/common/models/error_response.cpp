/*
 * Reads the back end's error body leniently and writes it back. The outer type finds the list and
 * hands each entry to Errors, keeping their order.
 */
#include "common/models/error_response.h"

#include "util/json.h"
#include "util/json_reader.h"

namespace {
// None becomes JSON null, while an empty text stays a text.
Json optionalText(const std::optional<QString>& text) {
    return text ? Json(json::toStd(*text)) : Json();
}
}  // namespace

Errors Errors::fromJson(const Json& json) {
    const JsonReader r(json);
    Errors e;
    e.code = r.asText("code");
    e.message = r.asText("message");
    return e;
}

Json Errors::toJson() const {
    Json out = Json::object();
    out["code"] = optionalText(code);
    out["message"] = optionalText(message);
    return out;
}

ErrorResponse ErrorResponse::fromJson(const Json& json) {
    const JsonReader r(json);
    ErrorResponse out;
    const Json* list = r.value("errors");
    if (!list || list->is_null()) return out;
    // Set before the array check, so {"errors": "x"} gives an empty list, while a null or missing
    // key gives none.
    out.errors = QList<Errors>();
    if (!list->is_array()) return out;
    for (const Json& entry : *list) out.errors->append(Errors::fromJson(entry));
    return out;
}

Json ErrorResponse::toJson() const {
    Json out = Json::object();
    // An empty list is written as an empty array; only none omits the key.
    if (errors) {
        Json list = Json::array();
        for (const Errors& e : *errors) list.push_back(e.toJson());
        out["errors"] = std::move(list);
    }
    return out;
}
