#pragma once

#include <QList>
#include <QString>

#include <optional>
#include <string>

#include "api/response.h"
#include "util/json_fwd.h"
#include "util/json_reader.h"

namespace RecordList {

// Writes to the application log that a 200 answer did not read as its list; the user saw no
// message, since the REST client only reports failed answers.
void logUnreadable(const QString& what, const QString& detail);

// The records of a JSON list, each element an object read with T::fromJson, in the order
// received. A value that is not a list, or an element that is not an object, throws
// JsonReadError naming `what`, as an element that does not read does.
template <class T>
QList<T> of(const Json& list, const std::string& what) {
    if (!list.is_array()) throw JsonReadError(what, "expected a list");
    QList<T> out;
    out.reserve(static_cast<qsizetype>(list.size()));
    for (const Json& element : list) {
        if (!element.is_object()) throw JsonReadError(what, "expected a list of objects");
        out.append(T::fromJson(element));
    }
    return out;
}

// The same records, or none when the value does not read as such a list as a whole: for a
// caller that keeps what it had.
template <class T>
std::optional<QList<T>> ofOrNone(const Json& list) {
    try {
        return of<T>(list, std::string());
    } catch (const JsonReadError&) {
        return std::nullopt;
    }
}

// The records of a list answer: on status 200 exactly, the body read as of() reads it; none for
// any other status. A 200 whose body is not a list, or with an element that does not read,
// counts as a failed read too (logged), so a caller keeps what it had instead of showing part of
// a list.
template <class T>
std::optional<QList<T>> read(const Response& response, const QString& what) {
    if (!response.hasStatus(200)) return std::nullopt;
    if (!response.body.is_array()) {
        logUnreadable(what, QStringLiteral("not a list"));
        return std::nullopt;
    }
    try {
        return of<T>(response.body, std::string());
    } catch (const JsonReadError& e) {
        logUnreadable(what, QString::fromStdString(e.what()));
        return std::nullopt;
    }
}

}  // namespace RecordList
