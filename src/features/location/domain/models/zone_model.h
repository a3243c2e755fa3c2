#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "features/location/domain/models/map_position.h"
#include "util/json_fwd.h"

// A zone's outline: the first ring of its polygon.
struct Coordinates final {
    std::optional<QString> type;
    QList<MapPosition> coordinates;

    static Coordinates fromJson(const Json& json);
    // The outline as one flat list of [latitude, longitude] pairs.
    Json toJson() const;
};

// One delivery zone of the platform; the registration reads its id and name.
struct ZoneModel final {
    qint64 id = 0;
    std::optional<QString> name;
    std::optional<Coordinates> coordinates;
    std::optional<qint64> status;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<QString> restaurantWiseTopic;
    std::optional<QString> customerWiseTopic;
    std::optional<QString> deliverymanWiseTopic;
    std::optional<double> minimumShippingCharge;
    std::optional<double> perKmShippingCharge;

    static ZoneModel fromJson(const Json& json);
    Json toJson() const;
};

// The outcome of a zone check: whether it succeeded and the zones that hold the position.
struct ZoneResponseModel final {
    bool isSuccess = false;
    QList<qint64> zoneIds;
};

// One entry of the zone check's "zone_data"; read for completeness, used by nobody.
struct ZoneData final {
    std::optional<qint64> id;
    std::optional<qint64> status;
    std::optional<double> minimumShippingCharge;
    std::optional<double> perKmShippingCharge;

    static ZoneData fromJson(const Json& json);
    Json toJson() const;
};
