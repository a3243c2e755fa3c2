#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "features/addon_group/domain/models/addon_group.h"
#include "features/category/domain/models/category_model.h"
#include "features/flavor_group/domain/models/flavor_group.h"
#include "features/pos/domain/models/cart_model.h"
#include "features/restaurant/domain/models/product.h"

// The menu as the table order screen offers it: which products show for the filters, which
// categories have products, which products need a choice, and the multi-flavour lines.
class TableOrderCatalogue final {
public:
    struct Filter {
        // Normalised.
        QString search;
        std::optional<qint64> categoryId;
        std::optional<qint64> subCategoryId;
    };

    // Keeps the products' normalised names and descriptions, so each keystroke only compares.
    void setProducts(const QList<Product>* products);
    // The active products that pass the filter, in list order.
    QList<const Product*> visible(const Filter& filter) const;

    // The categories that hold a product by its first category entry; all while no list exists.
    static QList<CategoryModel> categoriesWithProducts(const QList<CategoryModel>& categories,
                                                       const QList<Product>* products);
    // A required variation, or an add-on group of its sub-category with a minimum.
    static bool needsChoice(const Product& product, const QList<AddonGroup>& subcategoryGroups);
    static QList<AddonGroup> subcategoryGroupsOf(const Product& product,
                                                 const QList<AddonGroup>& allGroups);
    // Products of its flavour sub-categories, then of its flavour group, each once.
    static QList<Product> multiSaborCandidates(const Product& product,
                                               const QList<Product>* products,
                                               const QList<FlavorGroup>* groups);
    // The line of a multi-flavour product made of the chosen flavours.
    static CartModel multiSaborLine(const Product& product, int quantity,
                                    const QList<qint64>& flavorIds, const QList<Product>* products);
    // The picker's price: the rule over the chosen flavours' discounted prices, 0 for none.
    static double multiSaborPrice(const Product& product, const QList<qint64>& flavorIds,
                                  const QList<Product>* products);

private:
    struct Entry {
        const Product* product = nullptr;
        QString name;
        QString description;
        std::optional<QString> category;
        std::optional<QString> subCategory;
    };
    QList<Entry> _entries;
};
