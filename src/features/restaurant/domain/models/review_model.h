#pragma once

#include <QString>

#include <optional>

#include "features/customer/domain/models/customer_model.h"
#include "util/json_fwd.h"

// One customer's review of a product, with the restaurant's reply when it has given one.
struct ReviewModel final {
    std::optional<qint64> id;
    std::optional<QString> comment;
    // Stars given.
    std::optional<qint64> rating;
    std::optional<QString> foodName;
    std::optional<QString> foodImage;
    std::optional<QString> customerName;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<Customer> customer;
    std::optional<qint64> orderId;
    std::optional<QString> reply;
    std::optional<QString> customerPhone;

    // Throws JsonReadError for a value of another JSON type than its field.
    static ReviewModel fromJson(const Json& json);
    // Every key in reading order, the customer only when there is one.
    Json toJson() const;

    bool operator==(const ReviewModel&) const = default;
};
