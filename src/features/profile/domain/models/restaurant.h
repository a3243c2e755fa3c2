#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "common/models/translation.h"
#include "features/profile/domain/models/cuisine.h"
#include "features/profile/domain/models/discount.h"
#include "features/profile/domain/models/schedules.h"
#include "util/json_fwd.h"

// One restaurant of the owner's profile: store data, ordering options, delivery charges, its
// discount, opening periods and new-order settings. The first restaurant of the profile is the
// one the whole program works on.
struct Restaurant final {
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<QString> phone;
    std::optional<QString> email;
    std::optional<QString> address;
    std::optional<QString> logo;
    std::optional<QString> coverPhoto;
    std::optional<QString> latitude;
    std::optional<QString> longitude;
    std::optional<double> minimumOrder;
    std::optional<bool> scheduleOrder;
    std::optional<bool> instantOrder;
    std::optional<QString> currency;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<bool> freeDelivery;
    std::optional<bool> delivery;
    std::optional<bool> takeAway;
    std::optional<bool> cutlery;
    std::optional<bool> orderSubscriptionActive;
    // A percentage.
    std::optional<double> tax;
    std::optional<bool> reviewsSection;
    std::optional<bool> foodSection;
    std::optional<QString> availableTimeStarts;
    std::optional<QString> availableTimeEnds;
    std::optional<double> avgRating;
    std::optional<qint64> ratingCount;
    // False while the store is temporarily closed.
    std::optional<bool> active;
    std::optional<bool> gstStatus;
    std::optional<QString> gstCode;
    // 1 when the restaurant delivers with its own staff.
    std::optional<qint64> selfDeliverySystem;
    std::optional<bool> posSystem;
    std::optional<double> minimumShippingCharge;
    std::optional<double> maximumShippingCharge;
    std::optional<double> perKmShippingCharge;
    std::optional<qint64> veg;
    std::optional<qint64> nonVeg;
    std::optional<Discount> discount;
    std::optional<QList<Schedules>> schedules;
    std::optional<QString> deliveryTime;
    std::optional<QList<Cuisine>> cuisine;
    // Read, never written: the store's per-language texts come from the profile.
    std::optional<QList<Translation>> translations;
    std::optional<QString> metaTitle;
    std::optional<QString> metaDescription;
    std::optional<QString> metaKeyWord;
    std::optional<qint64> announcement;
    std::optional<QString> announcementMessage;
    // 0 optional, 1 mandatory.
    int extraPackagingStatus = 0;
    std::optional<double> extraPackagingAmount;
    std::optional<bool> isExtraPackagingActive;
    bool halalTagStatus = false;
    std::optional<QStringList> characteristics;
    bool catalogOnlineActive = true;
    bool requireLoginToOrder = false;
    bool blockOrdersOutsideHours = true;
    bool newOrderNotificationEnabled = true;
    bool newOrderSoundEnabled = true;
    bool newOrderSoundContinuous = false;

    // Throws JsonReadError when a value has another JSON type than its field, a list element is not
    // an object or a schedule time cannot be read.
    static Restaurant fromJson(const Json& json);
    // Every field but the translations; absent values as null; discount, schedules and cuisines
    // only when present.
    Json toJson() const;

    bool operator==(const Restaurant&) const = default;
};
