#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

#include "features/restaurant/domain/models/product.h"
#include "features/restaurant/helpers/product_filter.h"

// The check marks of the catalogue's product choice: what the user set on the screen, over what
// the back end holds (`show_in_catalog`). Kept by product id, so a mark survives a new search, a
// chip and a reload of the list.
class CatalogueProductChoice final {
public:
    // The user's mark when there is one, else the product's flag (absent counts as shown).
    bool isChecked(const Product& product) const;
    std::optional<bool> choiceOf(qint64 id) const;
    // A product without an id cannot be marked.
    void set(const Product& product, bool checked);
    // A tap on the row: the opposite of what it shows.
    void toggle(const Product& product);
    bool isEmpty() const { return _choices.isEmpty(); }

    // The ids of the checked products of the whole list, in its order: what the save sends.
    QList<qint64> checkedIds(const QList<Product>& products) const;

    // The positions in `products` that the chips and the search leave, in order. The search
    // looks at the names only.
    static QList<int> visible(const QList<Product>& products, ProductFilter filter);
    // The text of the list area when no row shows: none while rows show.
    static std::optional<QString> emptyText(qsizetype products, qsizetype visible);

private:
    QHash<qint64, bool> _choices;
};
