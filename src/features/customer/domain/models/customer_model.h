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

// A customer of the counter: the optional argument of the add-customer route, and what the
// customer register's "nome" becomes.
struct CustomerModel final {
    std::optional<qint64> id;
    std::optional<QString> fName;
    std::optional<QString> lName;
    std::optional<QString> phone;
    std::optional<QString> email;
    std::optional<QString> image;

    // Names from "f_name"/"l_name" when either is set, else split from "nome" at its first blank.
    // Throws JsonReadError for a value of the wrong type.
    static CustomerModel fromJson(const Json& json);
    // id, f_name, l_name, phone, email, image; never "nome".
    Json toJson() const;

    bool operator==(const CustomerModel&) const = default;
};
