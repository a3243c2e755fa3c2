#pragma once

#include <QString>

#include "util/json_fwd.h"

// A category name that other stores of the platform use, with how many of them use it.
struct SugestaoCategoria final {
    QString nome;
    qint64 usadoPor = 0;

    // Throws JsonReadError when "nome" is present and not a text.
    static SugestaoCategoria fromJson(const Json& json);

    bool operator==(const SugestaoCategoria&) const = default;
};
