#pragma once

#include <QMetaType>
#include <QString>

#include <optional>

#include "util/json_fwd.h"

// One promotional campaign of the platform and the restaurant's standing in it. Every field is
// optional.
struct CampaignModel final {
    std::optional<qint64> id;
    std::optional<QString> title;
    // A file name under the configuration's campaign image address.
    std::optional<QString> image;
    std::optional<QString> description;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    // The daily window, "HH:mm".
    std::optional<QString> startTime;
    std::optional<QString> endTime;
    // The first and last day, "yyyy-MM-dd".
    std::optional<QString> availableDateStarts;
    std::optional<QString> availableDateEnds;
    // None when the restaurant never applied; "confirmed", "rejected" or another status.
    std::optional<QString> vendorStatus;
    std::optional<bool> isJoined;

    bool joined() const { return isJoined.value_or(false); }

    // Throws JsonReadError for a field of the wrong type.
    static CampaignModel fromJson(const Json& json);
    // Every key, nulls included, in the order they are read.
    Json toJson() const;

    bool operator==(const CampaignModel&) const = default;
};

// The details screen takes its campaign as the navigation argument.
Q_DECLARE_METATYPE(CampaignModel)
