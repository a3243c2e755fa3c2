#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "common/models/translation.h"
#include "features/profile/domain/models/restaurant.h"
#include "util/json_fwd.h"

// The signed-in owner's profile as the back end sends it: account data, order and earning figures,
// wallet figures, the accent colour kept on the server and the owner's restaurants.
struct ProfileModel final {
    std::optional<qint64> id;
    std::optional<QString> fName;
    std::optional<QString> lName;
    std::optional<QString> phone;
    std::optional<QString> email;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<QString> bankName;
    std::optional<QString> branch;
    std::optional<QString> holderName;
    std::optional<QString> accountNo;
    // File name under the configuration's vendor image address.
    std::optional<QString> image;
    std::optional<qint64> orderCount;
    std::optional<qint64> todaysOrderCount;
    std::optional<qint64> thisWeekOrderCount;
    std::optional<qint64> thisMonthOrderCount;
    std::optional<qint64> memberSinceDays;
    std::optional<double> cashInHands;
    std::optional<double> balance;
    std::optional<double> totalEarning;
    std::optional<double> todaysEarning;
    std::optional<double> thisWeekEarning;
    std::optional<double> thisMonthEarning;
    std::optional<QList<Restaurant>> restaurants;
    std::optional<QList<Translation>> translations;
    std::optional<double> withdrawAbleBalance;
    // The server's key is "Payable_Balance", capitals included.
    std::optional<double> payableBalance;
    std::optional<double> pendingWithdraw;
    std::optional<double> totalWithdrawn;
    std::optional<double> dynamicBalance;
    std::optional<bool> adjustAble;
    std::optional<bool> overFlowWarning;
    std::optional<bool> overFlowBlockWarning;
    std::optional<bool> showPayNowButton;
    std::optional<QString> dynamicBalanceType;
    // "#" and six hexadecimal digits.
    std::optional<QString> themeColor;

    // Throws JsonReadError when the body is not an object or any value cannot be read by its rule;
    // such an answer counts as a failed load.
    static ProfileModel fromJson(const Json& json);
    // Every field but the translations and the theme colour; absent values as null; the
    // restaurants only when present.
    Json toJson() const;

    // Element 0 of the restaurants; none when the list is absent or empty.
    std::optional<Restaurant> currentRestaurant() const;

    bool operator==(const ProfileModel&) const = default;
};
