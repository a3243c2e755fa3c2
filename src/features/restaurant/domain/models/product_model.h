#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "features/restaurant/domain/models/product.h"
#include "util/json_fwd.h"

// One page of the product list.
struct ProductModel final {
    // Products in the whole list of the requested type.
    std::optional<qint64> totalSize;
    // Both must come as JSON strings.
    std::optional<QString> limit;
    std::optional<QString> offset;
    std::optional<QList<Product>> products;

    // Throws JsonReadError for a value of another JSON type than its field and for a product that
    // does not read.
    static ProductModel fromJson(const Json& json);
    // The products only when present.
    Json toJson() const;

    bool operator==(const ProductModel&) const = default;
};
