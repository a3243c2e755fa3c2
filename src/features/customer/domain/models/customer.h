#pragma once

#include <QString>

#include <optional>

#include "util/json.h"

// The customer as the back end embeds it in an order or a review.
struct Customer final {
    std::optional<qint64> id;
    std::optional<QString> fName;
    std::optional<QString> lName;
    std::optional<QString> phone;
    std::optional<QString> email;
    std::optional<QString> image;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;

    // Throws JsonReadError when "id" is not a whole number or another key is not a text.
    static Customer fromJson(const Json& json);
    // All eight keys, absent values as null.
    Json toJson() const;

    bool operator==(const Customer&) const = default;
};
