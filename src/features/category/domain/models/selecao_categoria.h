#pragma once

#include <QMetaType>

#include "features/category/domain/models/category_model.h"

// What the category picker answers: a top-level category with one of its sub-categories. It
// travels through the navigator as the picker's result.
struct SelecaoCategoria final {
    CategoryModel categoria;
    CategoryModel subcategoria;

    bool operator==(const SelecaoCategoria&) const = default;
};

Q_DECLARE_METATYPE(SelecaoCategoria)
