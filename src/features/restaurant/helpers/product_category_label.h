#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "features/restaurant/domain/models/product.h"
#include "interface/category_directory.h"

// The category label of a product tile: "Categoria" or "Categoria > Sub-categoria", the names
// of the product's first two category entries found in the category list or the flat tree; none
// without a named first category.
std::optional<QString> rotuloCategoria(
    const Product& product, const std::optional<QList<CategoryDirectoryEntry>>& categories,
    const std::optional<QList<CategoryDirectoryEntry>>& flat);
