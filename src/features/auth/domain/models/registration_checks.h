#pragma once

#include <QString>

#include <optional>

// What the registration's action button checks on each step, in the order the messages are
// given. Each answers the translation key of the first rule that fails, nothing when all pass.
struct StoreStepInput final {
    bool hasLogo = false;
    bool hasCover = false;
    // The texts of the "en" language's fields; none when the form has no "en" language.
    std::optional<QString> englishName;
    std::optional<QString> englishAddress;
    QString vat;
    QString minTime;
    QString maxTime;
    bool hasLocation = false;
};

struct OwnerStepInput final {
    QString firstName;
    QString lastName;
    QString phone;
    QString email;
    QString password;
    QString confirmPassword;
    // The join-us check failed and has shown its own message.
    bool joinUsStopped = false;
};

std::optional<QString> storeStepFailure(const StoreStepInput& input);
// An empty key: the press stops on the join-us message already shown.
std::optional<QString> ownerStepFailure(const OwnerStepInput& input);
// The delivery-time dialog's own rule, stricter than the store step's: both whole numbers and
// the minimum below the maximum.
bool deliveryTimesSavable(const QString& minTime, const QString& maxTime);
