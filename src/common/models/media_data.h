#pragma once

#include <QtGlobal>

#include <optional>

#include "util/json_fwd.h"

// What a file field of the restaurant sign-up form accepts; 1 means allowed.
struct MediaData final {
    std::optional<qint64> uploadMultipleFiles;
    std::optional<qint64> image;
    std::optional<qint64> pdf;
    std::optional<qint64> docs;

    static MediaData fromJson(const Json& json);
    Json toJson() const;
};
