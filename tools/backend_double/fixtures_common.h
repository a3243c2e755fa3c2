#pragma once

// Small pieces every fixture of the double uses, so the answers of all features look alike.

#include <QString>
#include <QtGlobal>

#include <string>

#include "util/json_fwd.h"

class BackendDouble;
struct RecordedRequest;
struct ScriptedResponse;

namespace fixture {

// The back end's error body: {"errors": [{"code": ..., "message": ...}]}.
Json errorBody(const char* code, const char* message);
// An answer of that body with the given status.
ScriptedResponse refused(int status, const char* code, const char* message);
// The text of a field of a JSON body; empty when it is absent or not a text.
std::string textField(const Json& body, const char* key);
// Keeps what a command received under state[stateKey][what], for the tests that read it back.
void rememberReceived(BackendDouble& backend, const char* stateKey, const char* what,
                      Json received);

// The entry of a list of records whose "id" is that integer; null when there is none.
Json* entryWithId(Json& list, qint64 id);
// One more than the highest integer "id" of the list (1 for an empty one).
qint64 nextIdIn(const Json& list);
// A parameter of the request's query, decoded; empty when absent.
QString queryParameter(const RecordedRequest& request, const char* name);
// The whole number that follows `prefix` in the path, up to the next "/"; -1 when there is none.
qint64 pathIdAfter(const QString& path, const QString& prefix);

// The catalogue's products (made on first use), which other features' commands change too.
Json& catalogueProducts(BackendDouble& backend);
// The name of the category of that id as the category tree holds it now; empty for none.
std::string categoryName(BackendDouble& backend, qint64 id);

}  // namespace fixture
