/*
 * Goes down the body one level at a time and gives nothing at the first unexpected shape; the
 * emptiness test must precede front().
 */
#include "api/first_error_message.h"

#include "util/json.h"
#include "util/json_reader.h"

std::optional<QString> firstErrorMessage(const Json& body) {
    if (!body.is_object()) return std::nullopt;
    const auto errors = body.find("errors");
    if (errors == body.end() || !errors->is_array() || errors->empty()) return std::nullopt;
    const Json& first = errors->front();
    if (!first.is_object()) return std::nullopt;
    return anyText(JsonReader(first), "message");
}
