#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "util/json_fwd.h"

// One of the restaurant's cancellation reasons.
struct CancellationData final {
    std::optional<qint64> id;
    // Shown and sent as the reason.
    std::optional<QString> reason;
    std::optional<QString> userType;
    std::optional<qint64> status;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;

    static CancellationData fromJson(const Json& json);
    Json toJson() const;
    bool operator==(const CancellationData&) const = default;
};

// The answer of the cancellation-reason endpoint.
struct OrderCancellationBodyModel final {
    std::optional<qint64> totalSize;
    std::optional<QString> limit;
    std::optional<QString> offset;
    QList<CancellationData> reasons;

    // Throws JsonReadError, also when "reasons" is missing.
    static OrderCancellationBodyModel fromJson(const Json& json);
    Json toJson() const;
};
