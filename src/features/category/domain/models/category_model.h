#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "util/json_fwd.h"

// One node of the menu's two-level tree: a category, or a sub-category inside one. The one
// category record of the whole program.
struct CategoryModel final {
    std::optional<qint64> id;
    std::optional<QString> name;
    // The picture's file name under the configuration's category image base address.
    std::optional<QString> image;
    std::optional<qint64> parentId;
    std::optional<qint64> position;
    std::optional<qint64> priority;
    // Only the tree's answer carries the sub-categories; absent (not empty) elsewhere.
    std::optional<QList<CategoryModel>> childes;
    // Shown to the customers as a tab of their app; false keeps it for internal use.
    bool visivelNoAppCliente = false;

    // Throws JsonReadError when "id" is not an integer or "name" or "image" not a text.
    static CategoryModel fromJson(const Json& json);
    // Never writes the children: a category that travelled through a route has none.
    Json toJson() const;

    bool operator==(const CategoryModel&) const = default;
};
