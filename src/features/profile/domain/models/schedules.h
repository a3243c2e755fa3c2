#pragma once

#include <QString>

#include <optional>

#include "util/json_fwd.h"

// One opening period of the restaurant. A day may have several.
struct Schedules final {
    std::optional<qint64> id;
    std::optional<qint64> restaurantId;
    // 0 Sunday, 1 Monday ... 6 Saturday.
    std::optional<qint64> day;
    // Hours and minutes, "HH:mm": the server's "18:00:00" is held as "18:00".
    QString openingTime;
    QString closingTime;

    // Throws JsonReadError for a field of the wrong type and for a time that is missing or shorter
    // than five characters.
    static Schedules fromJson(const Json& json);
    Json toJson() const;

    bool operator==(const Schedules&) const = default;
};
