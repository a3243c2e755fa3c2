#pragma once

#include <QString>

#include <optional>

#include "util/json_fwd.h"

// One language in which per-language fields are entered.
struct Language final {
    std::optional<QString> key;    // the language code
    std::optional<QString> value;  // its name

    static Language fromJson(const Json& json);
    Json toJson() const;
};
