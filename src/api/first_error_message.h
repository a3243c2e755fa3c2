#pragma once

#include <QString>

#include <optional>

#include "util/json_fwd.h"

// The message of a failed answer as the stock commands and the iFood link show it: the
// "message" of the first entry of the body's "errors" list, as text. Only that entry is read;
// an "errors" object of messages per field, a top-level "message" or a first entry whose message
// is null give nothing, and the caller shows its own sentence with the status instead.
std::optional<QString> firstErrorMessage(const Json& body);
