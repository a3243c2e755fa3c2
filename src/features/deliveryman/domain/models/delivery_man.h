#pragma once

#include <QString>

#include <optional>

#include "util/json_fwd.h"

// The delivery man assigned to an order, as the order carries him. Nothing writes it back.
struct DeliveryMan final {
    std::optional<qint64> id;
    std::optional<QString> fName;
    std::optional<QString> lName;
    std::optional<QString> phone;
    std::optional<QString> email;
    std::optional<QString> image;
    std::optional<qint64> zoneId;
    std::optional<qint64> active;
    std::optional<QString> applicationStatus;

    // Throws JsonReadError when a whole number or a text has another JSON type.
    static DeliveryMan fromJson(const Json& json);

    bool operator==(const DeliveryMan&) const = default;
};
