#pragma once

// Reading and writing rules that the profile's records share beyond the common reader: the store
// flags whose absence means "on", lists of records that fail as a whole, and absent values written
// as null.

#include <QList>
#include <QString>

#include <optional>
#include <string>
#include <string_view>

#include "util/json.h"
#include "util/json_reader.h"

namespace profile_json {

// True for JSON true and for the number 1; the texts "1" and "true" are not.
inline bool isTrueOrOne(const Json& v) {
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number()) return v.get<double>() == 1.0;
    return false;
}

// Absent or null gives `whenAbsent`; otherwise true exactly for true or the number 1.
inline bool flagDefaulting(const JsonReader& r, std::string_view key, bool whenAbsent) {
    const Json* v = r.value(key);
    if (!v || v->is_null()) return whenAbsent;
    return isTrueOrOne(*v);
}

// Any JSON value as its text (5 becomes "5"); absent or null gives nothing.
using ::anyText;

// A list of records read when the key holds a list; every element must be an object.
template <class T>
std::optional<QList<T>> objectList(const JsonReader& r, std::string_view key) {
    const auto list = r.array(key);
    if (!list) return std::nullopt;
    QList<T> out;
    out.reserve(static_cast<qsizetype>(list->size()));
    for (const Json& element : *list) {
        if (!element.is_object()) {
            throw JsonReadError(std::string(key), "expected a list of objects");
        }
        out.append(T::fromJson(element));
    }
    return out;
}

// A nested record read when the key holds an object.
template <class T>
std::optional<T> objectField(const JsonReader& r, std::string_view key) {
    const auto object = r.object(key);
    if (!object) return std::nullopt;
    return T::fromJson(*object);
}

inline void requireObject(const Json& j, const char* record) {
    if (!j.is_object()) throw JsonReadError(record, "expected an object");
}

inline Json orNull(const std::optional<qint64>& v) {
    return v ? Json(*v) : Json();
}
inline Json orNull(const std::optional<double>& v) {
    return v ? Json(*v) : Json();
}
inline Json orNull(const std::optional<bool>& v) {
    return v ? Json(*v) : Json();
}
inline Json orNull(const std::optional<QString>& v) {
    return v ? Json(json::toStd(*v)) : Json();
}
inline Json orNull(const std::optional<QStringList>& v) {
    if (!v) return Json();
    Json out = Json::array();
    for (const QString& s : *v) out.push_back(json::toStd(s));
    return out;
}

template <class T>
Json listJson(const QList<T>& list) {
    Json out = Json::array();
    for (const T& element : list) out.push_back(element.toJson());
    return out;
}

}  // namespace profile_json
