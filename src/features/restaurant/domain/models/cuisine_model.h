#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "util/json_fwd.h"

// One cuisine of the platform's list.
struct Cuisines final {
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<QString> image;
    // 1 when the cuisine is active on the platform.
    std::optional<qint64> status;
    std::optional<QString> slug;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;

    // Throws JsonReadError for a field of the wrong type.
    static Cuisines fromJson(const Json& json);
    Json toJson() const;

    bool operator==(const Cuisines&) const = default;
};

// The platform's cuisine list, the answer of the cuisine request. Stores choose theirs from it by
// position.
struct CuisineModel final {
    // Under the key "Cuisines"; none when the key is absent or null.
    std::optional<QList<Cuisines>> cuisines;

    // Throws JsonReadError when the list is not a list of cuisine objects that read.
    static CuisineModel fromJson(const Json& json);
    // "Cuisines" only when the list is present.
    Json toJson() const;

    bool operator==(const CuisineModel&) const = default;
};
