#pragma once

#include <QString>

#include <optional>

#include "util/json_fwd.h"

// One per-language text of a record (a product, an add-on, the store, the account): the language
// key, which text it is ("name", "description", ...) and the text.
struct Translation final {
    std::optional<qint64> id;
    std::optional<QString> locale;
    std::optional<QString> key;
    std::optional<QString> value;

    // Throws JsonReadError for a field of the wrong type.
    static Translation fromJson(const Json& json);
    Json toJson() const;

    bool operator==(const Translation&) const = default;
};
