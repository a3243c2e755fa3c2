#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "util/json_fwd.h"

// A named group of the store's add-ons, with the least and the most a customer chooses from it,
// tied to the sub-categories whose products offer it. Fields bear the names of their JSON keys.
struct AddonGroup final {
    std::optional<qint64> id;
    std::optional<QString> name;
    // 0 or none: optional; 1 or more: required where orders are taken.
    std::optional<qint64> min;
    // 0 or none: no upper limit.
    std::optional<qint64> max;
    // Kept and sent with the group; the order-taking screens go by min.
    bool required_flag = false;
    // In the order chosen.
    QList<qint64> addon_ids;
    // The sub-categories whose products offer the group.
    QList<qint64> category_ids;

    // Throws JsonReadError when "id" is not an integer or "name" not a text. "min" and "max" read
    // as whole numbers also from text ("3"), null or absence giving 0, a fraction leaving no value;
    // list entries that are not whole numbers are left out.
    static AddonGroup fromJson(const Json& json);
    // Exactly "id", "name", "min", "max", "required_flag", "addon_ids", "category_ids".
    Json toJson() const;

    bool operator==(const AddonGroup&) const = default;
};
