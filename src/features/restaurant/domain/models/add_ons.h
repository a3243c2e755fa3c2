#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "features/restaurant/domain/models/translation.h"
#include "util/json.h"

// A priced extra offered with a product, with its stock.
struct AddOns final {
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<double> price;
    // 1 active.
    std::optional<qint64> status;
    std::optional<QList<Translation>> translations;
    std::optional<qint64> addonStock;
    // "unlimited", "limited" or "daily".
    std::optional<QString> stockType;

    // Throws JsonReadError for a value of another JSON type than its field allows.
    static AddOns fromJson(const Json& json);
    // Absent values as null; "translations" only when the list is held.
    Json toJson() const;

    bool operator==(const AddOns&) const = default;
};
