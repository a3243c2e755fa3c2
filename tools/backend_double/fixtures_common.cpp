#include "fixtures_common.h"

#include "support/backend_double.h"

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
    Json& log = backend.state()[stateKey];
    if (!log.is_object()) log = Json::object();
    Json& list = log[what];
    if (!list.is_array()) list = Json::array();
    list.push_back(std::move(received));
}

}  // namespace fixture
