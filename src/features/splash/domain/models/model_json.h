#pragma once

// The few reading and writing rules that the configuration records share beyond JsonReader.

#include <QString>
#include <QStringList>

#include <optional>
#include <string_view>
#include <vector>

#include "util/json.h"
#include "util/json_reader.h"

namespace config_json {

// "Text of any value": whatever JSON value stands there, as its text (3 → "3").
using ::anyText;

// A list of records, each of which must be an object.
template <class T>
std::optional<std::vector<T>> records(const JsonReader& r, std::string_view key) {
    auto list = r.array(key);
    if (!list) return std::nullopt;
    std::vector<T> out;
    out.reserve(list->size());
    for (const Json& element : *list) {
        if (!element.is_object()) {
            throw JsonReadError(std::string(key), "expected a list of objects");
        }
        out.push_back(T::fromJson(element));
    }
    return out;
}

// A nested record, which must be an object.
template <class T>
std::optional<T> record(const JsonReader& r, std::string_view key) {
    auto object = r.object(key);
    if (!object) return std::nullopt;
    return T::fromJson(*object);
}

// Absent values are written as null.
inline Json value(const std::optional<QString>& v) {
    return v ? Json(json::toStd(*v)) : Json(nullptr);
}
inline Json value(const std::optional<bool>& v) {
    return v ? Json(*v) : Json(nullptr);
}
inline Json value(const std::optional<qint64>& v) {
    return v ? Json(*v) : Json(nullptr);
}
inline Json value(const std::optional<double>& v) {
    return v ? Json(*v) : Json(nullptr);
}
inline Json value(const std::optional<QStringList>& v) {
    if (!v) return Json(nullptr);
    Json out = Json::array();
    for (const QString& s : *v) out.push_back(json::toStd(s));
    return out;
}

template <class T>
Json list(const std::vector<T>& items) {
    Json out = Json::array();
    for (const T& item : items) out.push_back(item.toJson());
    return out;
}

}  // namespace config_json
