#pragma once

#include <QString>

#include <optional>

#include "features/access_control/domain/models/access_control_settings_model.h"
#include "features/auth/domain/models/account_type.h"
#include "util/json_fwd.h"

// The account whose password the back end accepted for an authorisation.
struct VerifiedAccount final {
    // The back end's text, logged as it came: "vendor" for the owner; "employee" when the server
    // sends none.
    QString type = AccountTypes::accountKindText(AccountType::employee);
    qint64 id = 0;
    QString name;
    std::optional<qint64> restaurantId;
    AccessControlSettingsModel settings;

    // Never fails; what cannot be read takes its empty value.
    static VerifiedAccount fromJson(const Json& json);

    bool operator==(const VerifiedAccount&) const = default;
};
