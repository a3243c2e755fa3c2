#pragma once

#include <QString>

#include <optional>

#include "util/json_fwd.h"

// The customer as the back end embeds it in an order and in a review.
struct Customer final {
    std::optional<qint64> id;
    std::optional<QString> fName;
    std::optional<QString> lName;
    std::optional<QString> phone;
    std::optional<QString> email;
    // The photo's file name under the customer image base address.
    std::optional<QString> image;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;

    // Throws JsonReadError for an id that is not an integer or another value that is not a text.
    static Customer fromJson(const Json& json);
    // All eight keys, absent values as null.
    Json toJson() const;

    bool operator==(const Customer&) const = default;
};
