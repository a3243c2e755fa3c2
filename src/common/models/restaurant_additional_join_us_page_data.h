#pragma once

#include <QString>
#include <QStringList>

#include <QList>
#include <optional>

#include "common/models/media_data.h"
#include "util/json_fwd.h"

// The extra fields of the restaurant sign-up form.
struct RestaurantAdditionalJoinUsPageData final {
    // One extra field. Kept inside its owner: a global type of so plain a name would clash.
    struct Data final {
        std::optional<QString> fieldType;
        std::optional<QString> inputData;
        std::optional<QStringList> checkData;
        std::optional<MediaData> mediaData;
        std::optional<QString> placeholderData;
        std::optional<qint64> isRequired;  // 1 when the field must be filled

        static Data fromJson(const Json& json);
        Json toJson() const;
    };

    std::optional<QList<Data>> data;

    static RestaurantAdditionalJoinUsPageData fromJson(const Json& json);
    Json toJson() const;
};
