#pragma once

#include <QList>

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/restaurant/domain/models/product.h"

// The menu options (add-ons, add-on groups, categories) as the product form's state in
// RestaurantController reaches them. Those features build on the catalogue's records, so the
// catalogue cannot include them; the product form's feature answers this interface over their
// controllers.
class ProductFormMenuOptions {
public:
    virtual ~ProductFormMenuOptions() = default;

    // The ids of the loaded add-on list, position by position; none while it is not loaded.
    virtual std::optional<QList<std::optional<qint64>>> addonIds() const = 0;
    // Loads the add-ons and answers their ids in list order; empty on failure.
    virtual QCoro::Task<QList<std::optional<qint64>>> getAddonList() = 0;
    virtual QCoro::Task<> getAddonGroupList() = 0;
    // False when no add-on group owner is built into the program.
    virtual bool hasAddonGroups() const = 0;
    // The add-on ids of each loaded group tied to the sub-category, in list order.
    virtual QList<QList<qint64>> addonGroupsForSubcategory(qint64 subcategoryId) const = 0;
    // The categories; with a product, its category and sub-category chosen.
    virtual QCoro::Task<> getCategoryList(std::optional<Product> product) = 0;
};
