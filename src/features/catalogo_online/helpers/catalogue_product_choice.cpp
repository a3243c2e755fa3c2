/*
 * Lays the user's marks, kept in a hash by product id, over the flag each product carries. The two
 * are merged in isChecked(), which toggle() and checkedIds() both go through, so a row and the
 * save agree. The static functions pick the rows to show and the text for an empty area, and leave
 * the marks alone.
 */
#include "features/catalogo_online/helpers/catalogue_product_choice.h"

bool CatalogueProductChoice::isChecked(const Product& product) const {
    if (product.id) {
        const auto found = _choices.constFind(*product.id);
        if (found != _choices.cend()) return *found;
    }
    return product.showInCatalog;
}

// The user's mark alone: no value means untouched, which is not the same as a mark of false.
std::optional<bool> CatalogueProductChoice::choiceOf(qint64 id) const {
    const auto found = _choices.constFind(id);
    if (found == _choices.cend()) return std::nullopt;
    return *found;
}

// A mark is stored even when it equals the product's flag, so after two taps on a row the product
// is back as it was, but isEmpty() is false.
void CatalogueProductChoice::set(const Product& product, bool checked) {
    if (product.id) _choices.insert(*product.id, checked);
}

void CatalogueProductChoice::toggle(const Product& product) {
    set(product, !isChecked(product));
}

QList<qint64> CatalogueProductChoice::checkedIds(const QList<Product>& products) const {
    QList<qint64> out;
    out.reserve(products.size());
    for (const Product& product : products)
        if (product.id && isChecked(product)) out.append(*product.id);
    return out;
}

QList<int> CatalogueProductChoice::visible(const QList<Product>& products, ProductFilter filter) {
    // The filter came by value, so the caller's own keeps its code search and availability choice.
    filter.buscaNoCodigo = false;
    filter.filtroDisponivel.reset();
    const ProductFilterMatch match(filter);
    QList<int> out;
    out.reserve(products.size());
    for (int i = 0; i < int(products.size()); ++i)
        if (match.keeps(products.at(i))) out.append(i);
    return out;
}

std::optional<QString> CatalogueProductChoice::emptyText(qsizetype products, qsizetype visible) {
    // Tested first, because an empty list has no visible rows either and would get the other text.
    if (products == 0) return QStringLiteral("Nenhum produto cadastrado.");
    if (visible == 0) return QStringLiteral("Nenhum item encontrado.");
    return std::nullopt;
}
