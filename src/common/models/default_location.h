#pragma once

#include <QString>

#include <optional>

#include "util/json_fwd.h"

// Where the map starts when a new restaurant is placed; the server sends both as text.
struct DefaultLocation final {
    std::optional<QString> lat;
    std::optional<QString> lng;

    static DefaultLocation fromJson(const Json& json);
    Json toJson() const;
};
