#pragma once

#include <QString>

#include <optional>

#include "util/json_fwd.h"

// One link between another account and this print gateway: a request waiting for an answer, or
// an account already connected.
struct PrintTargetModel final {
    qint64 id = 0;
    std::optional<QString> requesterName;

    // Throws JsonReadError for an entry that is not an object or a text field of another type.
    static PrintTargetModel fromJson(const Json& json);

    bool operator==(const PrintTargetModel&) const = default;
};
