#pragma once

// Small pieces every fixture of the double uses, so the answers of all features look alike.

#include <string>

#include "util/json.h"

class BackendDouble;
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

}  // namespace fixture
