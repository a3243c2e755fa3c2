#pragma once

#include <QString>

#include <optional>

#include "util/json_fwd.h"

// One payment gateway the platform offers.
struct PaymentBody final {
    std::optional<QString> gateway;
    std::optional<QString> gatewayTitle;
    // The file name under the gateway image base address.
    std::optional<QString> gatewayImage;

    static PaymentBody fromJson(const Json& json);
    Json toJson() const;
};
