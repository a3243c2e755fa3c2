#pragma once

#include <QString>

#include <optional>

#include "features/location/domain/models/map_position.h"
#include "util/json_fwd.h"

// One place suggestion of the search.
struct PredictionModel final {
    std::optional<QString> description;
    std::optional<QString> id;
    std::optional<qint64> distanceMeters;
    std::optional<QString> placeId;
    std::optional<QString> reference;

    static PredictionModel fromJson(const Json& json);
    Json toJson() const;
};

// The details of a picked place. Only the position of its geometry is used; the rest of the
// relayed answer is not read.
struct PlaceDetailsModel final {
    std::optional<QString> status;
    std::optional<QString> formattedAddress;
    std::optional<QString> name;
    std::optional<QString> placeId;
    std::optional<MapPosition> location;

    static PlaceDetailsModel fromJson(const Json& json);
    Json toJson() const;
};
