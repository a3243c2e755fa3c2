#pragma once

// The error answer the server gives a refused write, with the message it names.

#include "util/json_fwd.h"

inline Json errorBody(const char* message) {
    return Json{{"errors", Json::array({Json{{"code", "x"}, {"message", message}}})}};
}
