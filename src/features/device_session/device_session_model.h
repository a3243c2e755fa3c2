#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

#include "features/auth/domain/models/account_type.h"
#include "util/json_fwd.h"

// One device of the restaurant's list of signed-in devices, as the back end returns it.
struct DeviceSessionModel final {
    qint64 id = 0;
    QString deviceUuid;
    std::optional<QString> deviceName;
    // As the back end sends it: "vendor" for the owner, "vendor_employee" for an employee.
    QString userType = AccountTypes::userTypeText(AccountType::owner);
    std::optional<QString> userName;
    std::optional<QString> userEmail;
    std::optional<QString> platform;
    std::optional<QString> osVersion;
    std::optional<QString> model;
    // None when absent or when the text is not a date and time.
    std::optional<QDateTime> loginAt;
    std::optional<QDateTime> lastSeenAt;

    bool isEmployee() const {
        return AccountTypes::fromUserType(userType) == AccountType::employee;
    }

    // Every key, when present and not null, must be of its kind (an "id" that is not a JSON
    // integer, a text field that is not a string); otherwise throws JsonReadError. A date text that
    // cannot be read only drops that date.
    static DeviceSessionModel fromJson(const Json& json);

    // An ISO 8601 date and time ("2024-05-10T18:30:00Z", "2024-05-10 18:30:00", with a fraction or
    // an offset, or a date alone); a text without a zone is local time. None when it is not one.
    static std::optional<QDateTime> parseMoment(const QString& text);

    bool operator==(const DeviceSessionModel&) const = default;
};

// What this PC reports when it registers, written in this key order.
struct DeviceSessionPayload final {
    QString deviceUuid;
    // Sent only when set and not empty.
    std::optional<QString> deviceName;
    QString platform = QStringLiteral("windows");
    QString appVersion;
    // Both sent only when the device information could be read.
    std::optional<QString> osVersion;
    std::optional<QString> model;

    Json toJson() const;

    bool operator==(const DeviceSessionPayload&) const = default;
};
