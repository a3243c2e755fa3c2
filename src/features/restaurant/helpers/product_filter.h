#pragma once

#include <QString>

#include <optional>

#include "features/restaurant/domain/models/product.h"
#include "util/text_normalize_helper.h"

// What the product lists' filters keep: category, sub-category (the second category entry),
// availability and a search on the name, and on the barcode where the list searches it. Empty
// fields keep everything.
struct ProductFilter final {
    std::optional<qint64> categoriaId;
    std::optional<qint64> subCategoriaId;
    std::optional<bool> filtroDisponivel;
    // Normalised already (TextNormalizeHelper::normalize).
    QString busca;
    // The search finds a product by its barcode too.
    bool buscaNoCodigo = true;

    bool operator==(const ProductFilter&) const = default;
};

// A filter made ready to judge many products: the ids as the products write them and the search
// parsed once, as a list does at every keystroke.
class ProductFilterMatch final {
public:
    explicit ProductFilterMatch(const ProductFilter& filter);

    bool keeps(const Product& product) const;

private:
    ProductFilter _filter;
    QString _category;
    QString _subCategory;
    SearchTerms _terms;
};
