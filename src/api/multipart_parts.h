#pragma once

// What a caller hands to a multipart upload. Kept apart from the body that is built from it, so
// the client's public header names the parts without the upload device's includes.

#include <QString>

#include <optional>

#include <tsl/ordered_map.h>

// One image part of a multipart upload; a part without a file is skipped.
struct MultipartBody final {
    QString key;
    std::optional<QString> filePath;
};

// One document part: a picked file of exactly one file with a path.
struct MultipartDocument final {
    QString key;
    QString filePath;
};

// Form fields of a multipart upload, in the order they are sent.
using FormFields = tsl::ordered_map<QString, QString>;
