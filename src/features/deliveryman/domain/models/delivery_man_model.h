#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include "util/json_fwd.h"

// One of the restaurant's own delivery men, as the courier screens read and edit him. The record
// travels between screens as its own JSON, so it writes back every key it reads.
struct DeliveryManModel final {
    std::optional<qint64> id;
    std::optional<QString> fName;
    std::optional<QString> lName;
    // International form: "+" and the calling code first.
    std::optional<QString> phone;
    std::optional<QString> email;
    std::optional<QString> identityNumber;
    // "passport", "driving_license" or "nid".
    std::optional<QString> identityType;
    // File names of the identity document pictures already stored.
    std::optional<QStringList> identityImage;
    std::optional<QString> image;
    // false: suspended.
    std::optional<bool> status;
    // 1: online now.
    std::optional<qint64> active;
    std::optional<qint64> earning;
    std::optional<QString> type;
    std::optional<qint64> ordersCount;
    std::optional<double> avgRating;
    std::optional<qint64> ratingCount;
    std::optional<double> cashInHands;

    // Throws JsonReadError for a value of another JSON type than its field.
    static DeliveryManModel fromJson(const Json& json);
    // Every key in reading order; an absent value as null.
    Json toJson() const;

    bool isOnline() const { return active == 1; }
    // The first and last names joined by a blank.
    QString fullName() const;

    bool operator==(const DeliveryManModel&) const = default;
};
