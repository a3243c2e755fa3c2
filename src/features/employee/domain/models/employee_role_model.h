#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include "util/json_fwd.h"

// A staff role: a name and the permission modules it grants.
struct EmployeeRoleModel final {
    std::optional<qint64> id;
    std::optional<QString> name;
    // The module keys as the JSON text of a list of texts: the back end stores and returns them
    // encoded so.
    std::optional<QString> modules;
    // The back end's flag; carried, not used.
    std::optional<qint64> status;
    std::optional<qint64> restaurantId;

    // The module keys decoded, in stored order; empty when there is no text or it is not the JSON
    // of a list. Elements that are not texts become their JSON text (5 → "5").
    QStringList moduleList() const;

    // Strict: each key holds its type or null (status also true or false, as 1 or 0), else the
    // read throws JsonReadError; so does a value that is not an object.
    static EmployeeRoleModel fromJson(const Json& json);
    Json toJson() const;

    bool operator==(const EmployeeRoleModel&) const = default;
};
