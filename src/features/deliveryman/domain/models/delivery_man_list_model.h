#pragma once

#include <QString>

#include <optional>

#include "util/json_fwd.h"

// A delivery man free to take an order, as the assignment list shows him.
struct DeliveryManListModel final {
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<QString> image;
    // The orders he carries now.
    std::optional<qint64> currentOrders;
    std::optional<QString> lat;
    std::optional<QString> lng;
    std::optional<QString> location;
    std::optional<QString> distance;

    // Throws JsonReadError when a whole number or a text has another JSON type.
    static DeliveryManListModel fromJson(const Json& json);
    // Every key in reading order; an absent value as null.
    Json toJson() const;

    bool operator==(const DeliveryManListModel&) const = default;
};
