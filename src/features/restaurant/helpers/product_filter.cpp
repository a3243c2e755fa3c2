/*
 * Decides whether a product passes a filter. The constructor prepares the ids as text and the
 * parsed search once, and keeps() then applies category, availability and search in turn, leaving
 * at the first failure.
 */
#include "features/restaurant/helpers/product_filter.h"

#include <QList>

#include <algorithm>

namespace {

QString productFilterIdText(std::optional<qint64> id) {
    return id ? QString::number(*id) : QString();
}

}  // namespace

ProductFilterMatch::ProductFilterMatch(const ProductFilter& filter)
    : _filter(filter),
      _category(productFilterIdText(filter.categoriaId)),
      _subCategory(productFilterIdText(filter.subCategoriaId)),
      _terms(SearchTerms::parse(filter.busca)) {}

bool ProductFilterMatch::keeps(const Product& p) const {
    if (_filter.categoriaId || _filter.subCategoriaId) {
        const QList<CategoryIds> entries = p.categoryIds.value_or(QList<CategoryIds>());
        // The category may match any of the product's entries, not only the first.
        if (_filter.categoriaId &&
            std::none_of(entries.cbegin(), entries.cend(),
                         [&](const auto& e) { return e.id && *e.id == _category; }))
            return false;
        // The sub-category is compared by position: only the second entry counts, and one without
        // an id never matches.
        if (_filter.subCategoriaId && (entries.size() < 2 || entries[1].id != _subCategory))
            return false;
    }
    // An unset filter skips this test; otherwise any status but 1 counts as unavailable.
    if (_filter.filtroDisponivel && (p.status == 1) != *_filter.filtroDisponivel) return false;
    if (!_terms.isNotEmpty()) return true;
    return _terms.matches(p.name.value_or(QString())) ||
           (_filter.buscaNoCodigo && _terms.matches(p.barcode.value_or(QString())));
}
