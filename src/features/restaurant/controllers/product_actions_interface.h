#pragma once

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/restaurant/domain/models/product.h"

// What the product tile asks of the catalogue for its edit and delete commands, so the tile
// depends on these two operations only. ProductCommandController answers it in the container.
class ProductActionsInterface {
public:
    virtual ~ProductActionsInterface() = default;

    // The full product for the form; none when the load fails.
    virtual QCoro::Task<std::optional<Product>> getProductDetails(qint64 id) = 0;
    // On success closes the topmost view (the confirmation that asked), reports it and reloads the
    // list; on failure the confirmation stays open.
    virtual QCoro::Task<> deleteProduct(qint64 id) = 0;

protected:
    ProductActionsInterface() = default;
    ProductActionsInterface(const ProductActionsInterface&) = default;
    ProductActionsInterface& operator=(const ProductActionsInterface&) = default;
};
