#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "util/json_fwd.h"

// One entry of the back end's error body.
struct Errors final {
    std::optional<QString> code;
    std::optional<QString> message;

    static Errors fromJson(const Json& json);
    Json toJson() const;
};

// The back end's error body: {"errors": [{"code", "message"}, ...]}.
struct ErrorResponse final {
    // Present only when the key "errors" was present and not null.
    std::optional<QList<Errors>> errors;

    static ErrorResponse fromJson(const Json& json);
    Json toJson() const;
};
