#pragma once

#include <QString>

#include <optional>

#include "util/json_fwd.h"

// One withdrawal request of the restaurant, as the withdraw list carries it.
struct WithdrawModel final {
    std::optional<qint64> id;
    std::optional<double> amount;
    std::optional<QString> updatedAt;
    // "Pending", "Approved" or "Denied", compared exactly, case included.
    std::optional<QString> status;
    std::optional<QString> bankName;
    // "yyyy-MM-dd HH:mm:ss".
    std::optional<QString> requestedAt;

    // Throws JsonReadError when the value is not an object or a key has another type.
    static WithdrawModel fromJson(const Json& json);
    // The six keys, absent values as null.
    Json toJson() const;

    bool operator==(const WithdrawModel&) const = default;
};
