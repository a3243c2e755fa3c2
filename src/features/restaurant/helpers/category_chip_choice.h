#pragma once

#include <optional>

#include "features/restaurant/helpers/product_filter.h"

// The category and sub-category chips over a product list: which are chosen, and what a tap on
// one changes. None chosen is the row's "all" chip.
class CategoryChipChoice final {
public:
    std::optional<qint64> category() const { return _category; }
    std::optional<qint64> subCategory() const { return _subCategory; }

    // A category chip: chosen, or cleared when it was the chosen one; a new category clears the
    // sub-category. True when the chip's sub-categories are to be loaded (a new category with an
    // id).
    bool tapCategory(std::optional<qint64> id);
    void tapAllCategories();
    // A sub-category chip: chosen, or cleared when it was the chosen one.
    void tapSubCategory(std::optional<qint64> id);
    void tapAllSubCategories();

    // The filter of the chosen chips and the normalised search, on the names alone.
    ProductFilter nameFilter(const QString& query) const;

private:
    std::optional<qint64> _category;
    std::optional<qint64> _subCategory;
};
