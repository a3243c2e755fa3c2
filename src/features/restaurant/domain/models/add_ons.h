#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "common/models/translation.h"
#include "util/json_fwd.h"

// A priced extra offered with a product, with its stock; also the record of the add-on screens.
struct AddOns final {
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<double> price;
    std::optional<qint64> status;
    std::optional<QList<Translation>> translations;
    std::optional<qint64> addonStock;
    // "unlimited", "limited" or "daily".
    std::optional<QString> stockType;

    // Throws JsonReadError for a value of another JSON type than its field.
    static AddOns fromJson(const Json& json);
    // The translations only when the list is present.
    Json toJson() const;

    bool operator==(const AddOns&) const = default;
};
