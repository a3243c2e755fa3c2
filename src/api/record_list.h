#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "api/response.h"
#include "util/json_fwd.h"
#include "util/json_reader.h"

namespace RecordList {

// Writes to the application log that a 200 answer did not read as its list; the user saw no
// message, since the REST client only reports failed answers.
void logUnreadable(const QString& what, const QString& detail);

// The records of a list answer: on status 200 exactly, the body's elements read one by one with
// T::fromJson, in the order received; none for any other status. A 200 whose body is not a list,
// or with an element that does not read, counts as a failed read too (logged), so a caller keeps
// what it had instead of showing part of a list.
template <class T>
std::optional<QList<T>> read(const Response& response, const QString& what) {
    if (!response.hasStatus(200)) return std::nullopt;
    if (!response.body.is_array()) {
        logUnreadable(what, QStringLiteral("not a list"));
        return std::nullopt;
    }
    QList<T> out;
    out.reserve(static_cast<qsizetype>(response.body.size()));
    try {
        for (const Json& element : response.body) out.append(T::fromJson(element));
    } catch (const JsonReadError& e) {
        logUnreadable(what, QString::fromStdString(e.what()));
        return std::nullopt;
    }
    return out;
}

}  // namespace RecordList
