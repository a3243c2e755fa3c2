#pragma once

#include <QString>

#include <QList>
#include <optional>

#include "common/models/base_urls.h"
#include "common/models/default_location.h"
#include "common/models/language.h"
#include "common/models/payment_body.h"
#include "common/models/restaurant_additional_join_us_page_data.h"
#include "util/json_fwd.h"

// The platform's configuration as the back end answers it. Fetched once per start and read by every
// feature; nobody changes it. fromJson throws JsonReadError when a value has the wrong type, and
// the whole configuration is then unreadable.
struct ConfigModel final {
    std::optional<QString> businessName;
    std::optional<QString> logo;
    std::optional<QString> address;
    std::optional<QString> phone;
    std::optional<QString> email;
    std::optional<BaseUrls> baseUrls;
    std::optional<QString> currencySymbol;
    std::optional<bool> cashOnDelivery;
    std::optional<bool> digitalPayment;
    std::optional<QString> termsAndConditions;
    std::optional<QString> privacyPolicy;
    std::optional<QString> aboutUs;
    std::optional<QString> country;
    std::optional<DefaultLocation> defaultLocation;
    std::optional<QString> appUrl;
    std::optional<bool> customerVerification;
    std::optional<bool> orderDeliveryVerification;
    // "right": the symbol stands after the amount; anything else, absence included: before.
    std::optional<QString> currencySymbolDirection;
    std::optional<qint64> appMinimumVersion;
    std::optional<bool> demo;
    std::optional<bool> scheduleOrder;
    std::optional<bool> instantOrder;
    std::optional<QString> orderConfirmationModel;
    std::optional<bool> showDmEarning;
    std::optional<bool> canceledByDeliveryman;
    std::optional<bool> canceledByRestaurant;
    // "24": times as "HH:mm"; anything else as "hh:mm a".
    std::optional<QString> timeformat;
    std::optional<bool> toggleVegNonVeg;
    std::optional<bool> toggleDmRegistration;
    std::optional<bool> toggleRestaurantRegistration;
    std::optional<bool> maintenanceMode;
    std::optional<QString> appUrlAndroidRestaurant;
    std::optional<QString> appUrlIosRestaurant;
    std::optional<QString> appUrlWindowsRestaurant;
    std::optional<QString> appMinimumVersionWindowsRestaurant;
    std::optional<QString> appLatestVersionWindowsRestaurant;
    std::optional<QString> appLatestVersionChangelogWindowsRestaurant;
    std::optional<QList<Language>> language;
    std::optional<qint64> scheduleOrderSlotDuration;
    // Decimals of price texts.
    std::optional<qint64> digitAfterDecimalPoint;
    std::optional<QString> footerText;
    double appMinimumVersionAndroidRestaurant = 0;
    double appMinimumVersionIosRestaurant = 0;
    std::optional<bool> takeAway;
    std::optional<QString> additionalChargeName;
    // Only the number 1 counts as true.
    bool dmPictureUploadStatus = false;
    std::optional<QList<PaymentBody>> activePaymentMethodList;
    std::optional<RestaurantAdditionalJoinUsPageData> restaurantAdditionalJoinUsPageData;
    std::optional<QString> disbursementType;
    std::optional<double> minAmountToPayRestaurant;
    std::optional<bool> restaurantReviewReply;
    std::optional<bool> extraPackagingCharge;

    // Only true counts.
    bool isMaintenance() const { return maintenanceMode.value_or(false); }

    static ConfigModel fromJson(const Json& json);
    Json toJson() const;
};
