#pragma once

#include <QString>

#include <optional>

#include "util/json_fwd.h"

// The link of a cuisine to a store as the server keeps it.
struct Pivot final {
    std::optional<qint64> restaurantId;
    std::optional<qint64> cuisineId;

    // Each id may come as a JSON integer or as the text of one; anything else throws JsonReadError.
    static Pivot fromJson(const Json& json);
    Json toJson() const;

    bool operator==(const Pivot&) const = default;
};

// One cuisine of a store (an element of the store's "cuisine" list).
struct Cuisine final {
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<QString> image;
    // 1 when the cuisine is active on the platform.
    std::optional<qint64> status;
    std::optional<QString> slug;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<Pivot> pivot;

    // Throws JsonReadError for a field of the wrong type.
    static Cuisine fromJson(const Json& json);
    Json toJson() const;

    bool operator==(const Cuisine&) const = default;
};
