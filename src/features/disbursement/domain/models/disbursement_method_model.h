#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "util/json_fwd.h"

namespace SavedMethod {

// One value of a saved payout method: the field's name and what was entered for it.
struct MethodFields final {
    std::optional<QString> userInput;
    std::optional<QString> userData;

    static MethodFields fromJson(const Json& json);
    Json toJson() const;

    bool operator==(const MethodFields&) const = default;
};

}  // namespace SavedMethod

// One of the restaurant's saved payout methods: a filled-in copy of one of the platform's kinds.
struct Methods final {
    std::optional<qint64> id;
    std::optional<qint64> restaurantId;
    std::optional<qint64> deliveryManId;
    std::optional<qint64> withdrawalMethodId;
    std::optional<QString> methodName;
    // None when "method_fields" is absent or null.
    std::optional<QList<SavedMethod::MethodFields>> methodFields;
    // 1 for the default method.
    std::optional<qint64> isDefault;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;

    bool isDefaultMethod() const { return isDefault == 1; }

    static Methods fromJson(const Json& json);
    Json toJson() const;

    bool operator==(const Methods&) const = default;
};

// One page of the saved-method list as the back end answers it; the controller joins the pages
// into one body of this kind.
struct DisbursementMethodBody final {
    std::optional<qint64> totalSize;
    std::optional<QString> limit;
    std::optional<QString> offset;
    // None when "methods" is absent or null.
    std::optional<QList<Methods>> methods;

    static DisbursementMethodBody fromJson(const Json& json);
    Json toJson() const;

    bool operator==(const DisbursementMethodBody&) const = default;
};
