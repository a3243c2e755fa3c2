/*
 * Reads one opening period from JSON and writes it back under the same keys. Both times go through
 * one helper that cuts them to hours and minutes, so seconds the server sent are gone when the
 * period is written again.
 */
#include "features/profile/domain/models/schedules.h"

#include <string>

#include "util/json.h"
#include "util/json_reader.h"

namespace {

constexpr qsizetype timeLength = 5;

QString hoursAndMinutes(const JsonReader& r, std::string_view key) {
    const QString text = r.requireText(key);
    // Tested before the cut because left() hands back a shorter text whole: "9:00" has four
    // characters and would otherwise be held as it is.
    if (text.size() < timeLength) {
        throw JsonReadError(std::string(key), "expected a time of at least five characters");
    }
    return text.left(timeLength);
}

}  // namespace

Schedules Schedules::fromJson(const Json& json) {
    json::requireObject(json, "schedule");
    const JsonReader r(json);
    Schedules s;
    s.id = r.integer("id");
    s.restaurantId = r.integer("restaurant_id");
    s.day = r.integer("day");
    s.openingTime = hoursAndMinutes(r, "opening_time");
    s.closingTime = hoursAndMinutes(r, "closing_time");
    return s;
}

Json Schedules::toJson() const {
    using json::orNull;
    Json out = Json::object();
    out["id"] = orNull(id);
    out["restaurant_id"] = orNull(restaurantId);
    out["day"] = orNull(day);
    out["opening_time"] = json::toStd(openingTime);
    out["closing_time"] = json::toStd(closingTime);
    return out;
}
