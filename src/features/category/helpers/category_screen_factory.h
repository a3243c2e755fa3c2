#pragma once

#include <QList>

#include <optional>

#include "features/category/domain/models/category_model.h"
#include "helper/navigation/navigation.h"

// How a category screen is opened: at the top level or inside a parent, to maintain the tree, to
// pick a category with one of its sub-categories, or to tick several categories at once.
struct CategoryScreenArgs final {
    // The category whose sub-categories are listed; none for the top level.
    std::optional<CategoryModel> parentCategory;
    // Closes with a SelecaoCategoria: at the top level the category with the sub-category chosen
    // under it, inside a parent that parent with the sub-category tapped.
    bool pickerMode = false;
    // The whole tree as one checklist; closes with the ticked ids as a QList<qint64>.
    bool multiSelect = false;
    // Ticked when the checklist opens.
    QList<qint64> preSelectedIds;
};

// Makes the category screen for a push. The screen is a widget, which the base library never
// sees: the GUI registers the one factory in the container, and the selector and the pickers push
// what it makes as a page of the navigator.
class CategoryScreenFactory {
public:
    virtual ~CategoryScreenFactory() = default;
    virtual ViewFactory categoryScreen(CategoryScreenArgs args) = 0;
};
