/*
 * Builds refusals, reads values out of requests and paths, and finds or records entries in JSON
 * lists. The readers and lookups report a missing or wrongly typed value as an empty text, null or
 * -1 instead of failing, so callers can test the result.
 */
#include "fixtures_common.h"

#include <QUrlQuery>

#include <algorithm>

#include "support/backend_double.h"
#include "util/json.h"

namespace fixture {

Json errorBody(const char* code, const char* message) {
    return {{"errors", Json::array({{{"code", code}, {"message", message}}})}};
}

ScriptedResponse refused(int status, const char* code, const char* message) {
    return ScriptedResponse::json(status, errorBody(code, message));
}

std::string textField(const Json& body, const char* key) {
    if (!body.is_object()) return {};
    const auto it = body.find(key);
    return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
}

void rememberReceived(BackendDouble& backend, const char* stateKey, const char* what,
                      Json received) {
    // A missing or wrongly typed log or list is replaced by an empty one first, so the first call
    // needs no setup.
    Json& log = backend.state()[stateKey];
    if (!log.is_object()) log = Json::object();
    Json& list = log[what];
    if (!list.is_array()) list = Json::array();
    list.push_back(std::move(received));
}

// An id held as text does not match. The pointer leads into the list itself, so use it before the
// list grows or shrinks.
Json* entryWithId(Json& list, qint64 id) {
    if (!list.is_array()) return nullptr;
    for (Json& entry : list) {
        const Json value = entry.is_object() ? entry.value("id", Json()) : Json();
        if (value.is_number_integer() && value.get<qint64>() == id) return &entry;
    }
    return nullptr;
}

qint64 nextIdIn(const Json& list) {
    qint64 top = 0;
    if (list.is_array()) {
        for (const Json& entry : list) {
            const Json value = entry.is_object() ? entry.value("id", Json()) : Json();
            if (value.is_number_integer()) top = std::max(top, value.get<qint64>());
        }
    }
    return top + 1;
}

QString queryParameter(const RecordedRequest& request, const char* name) {
    return QUrlQuery(request.query).queryItemValue(QString::fromLatin1(name), QUrl::FullyDecoded);
}

qint64 pathIdAfter(const QString& path, const QString& prefix) {
    if (!path.startsWith(prefix)) return -1;
    // The prefix must end with its slash: "/items/" on "/items/12/status" leaves "12", while
    // "/items" would leave an empty first section and give -1.
    const QString rest = path.mid(prefix.size()).section(QLatin1Char('/'), 0, 0);
    bool ok = false;
    const qint64 id = rest.toLongLong(&ok);
    return ok ? id : -1;
}

}  // namespace fixture
