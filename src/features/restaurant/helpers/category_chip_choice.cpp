/*
 * Keeps the chosen category and sub-category consistent as chips are tapped, and turns them into a
 * ProductFilter. Whenever the category changes or is cleared, the sub-category is cleared with it.
 */
#include "features/restaurant/helpers/category_chip_choice.h"

bool CategoryChipChoice::tapCategory(std::optional<qint64> id) {
    // Tapping 5 twice chooses it, then clears it; an empty id skips this toggle and ends below as
    // "all", returning false.
    if (id && _category == id) {
        tapAllCategories();
        return false;
    }
    _category = id;
    _subCategory.reset();
    return id.has_value();
}

void CategoryChipChoice::tapAllCategories() {
    _category.reset();
    _subCategory.reset();
}

void CategoryChipChoice::tapSubCategory(std::optional<qint64> id) {
    _subCategory = (id && _subCategory == id) ? std::nullopt : id;
}

void CategoryChipChoice::tapAllSubCategories() {
    _subCategory.reset();
}

ProductFilter CategoryChipChoice::nameFilter(const QString& query) const {
    ProductFilter f;
    f.categoriaId = _category;
    f.subCategoriaId = _subCategory;
    f.busca = query;
    f.buscaNoCodigo = false;
    return f;
}
