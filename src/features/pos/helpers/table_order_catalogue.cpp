/*
 * Filters the menu for table orders and builds multi-flavour lines. setProducts prepares an index
 * of active products with normalised text, and visible runs each filter over that index, so it
 * must be called first and again whenever the product list changes. The static functions keep no
 * state: they work from the lists passed in, and take prices and product lookups from
 * ProductPricing. A product's first category entry is treated as its category and the second as
 * its sub-category throughout.
 */
#include "features/pos/helpers/table_order_catalogue.h"

#include <QSet>

#include "features/pos/helpers/customization_state.h"
#include "features/pos/helpers/product_pricing.h"
#include "util/text_normalize_helper.h"

namespace {

// None when the product has no category list or the list is too short: with a single entry,
// position 0 gives its id and position 1 gives none.
std::optional<QString> categoryEntry(const Product& product, int position) {
    if (!product.categoryIds || product.categoryIds->size() <= position) return std::nullopt;
    return (*product.categoryIds)[position].id;
}

// Wraps the product's own pricing rule in an otherwise default group, the form
// calculateFlavorPrice accepts. A product without a rule uses the average rule.
FlavorGroup ruleOf(const Product& product) {
    FlavorGroup group;
    group.pricingRule = product.multiSaborPricingRule.value_or(FlavorGroup::averageRule);
    return group;
}

}  // namespace

// The entries point into the given list instead of copying products, so that list must stay alive
// and unmodified while the index is in use. A null list leaves the index empty.
void TableOrderCatalogue::setProducts(const QList<Product>* products) {
    _entries.clear();
    if (!products) return;
    _entries.reserve(products->size());
    for (const Product& product : *products) {
        if (product.status != 1) continue;
        _entries.append(
            Entry{&product, TextNormalizeHelper::normalize(product.name.value_or(QString())),
                  TextNormalizeHelper::normalize(product.description.value_or(QString())),
                  categoryEntry(product, 0), categoryEntry(product, 1)});
    }
}

QList<const Product*> TableOrderCatalogue::visible(const Filter& filter) const {
    QList<const Product*> out;
    // Category entries hold ids as text, so the numeric filter ids are converted once here, before
    // the loop.
    const std::optional<QString> category =
        filter.categoryId ? std::optional<QString>(QString::number(*filter.categoryId))
                          : std::nullopt;
    const std::optional<QString> sub =
        filter.subCategoryId ? std::optional<QString>(QString::number(*filter.subCategoryId))
                             : std::nullopt;
    for (const Entry& entry : _entries) {
        // An entry with no category differs from any requested one, so it drops out as soon as
        // this filter is set. The sub-category test works the same way.
        if (category && entry.category != category) continue;
        if (sub && entry.subCategory != sub) continue;
        // A hit in either the name or the description is enough; an empty search skips the test.
        if (!filter.search.isEmpty() && !TextNormalizeHelper::matches(entry.name, filter.search) &&
            !TextNormalizeHelper::matches(entry.description, filter.search))
            continue;
        out.append(entry.product);
    }
    return out;
}

QList<CategoryModel> TableOrderCatalogue::categoriesWithProducts(
    const QList<CategoryModel>& categories, const QList<Product>* products) {
    if (!products) return categories;
    QSet<QString> used;
    for (const Product& product : *products)
        if (const auto first = categoryEntry(product, 0)) used.insert(*first);
    QList<CategoryModel> out;
    for (const CategoryModel& category : categories)
        if (category.id && used.contains(QString::number(*category.id))) out.append(category);
    return out;
}

// A group applies when it lists the product's sub-category and also contains at least one of the
// product's add-ons.
QList<AddonGroup> TableOrderCatalogue::subcategoryGroupsOf(const Product& product,
                                                           const QList<AddonGroup>& allGroups) {
    QList<AddonGroup> out;
    const std::optional<QString> sub = categoryEntry(product, 1);
    bool ok = false;
    // A missing or non-numeric sub-category leaves ok false, and the result is then empty.
    const qint64 id = sub.value_or(QString()).toLongLong(&ok);
    if (!ok || !product.addOns) return out;
    for (const AddonGroup& group : allGroups) {
        if (!group.category_ids.contains(id)) continue;
        for (const AddOns& addOn : *product.addOns)
            if (addOn.id && group.addon_ids.contains(*addOn.id)) {
                out.append(group);
                // One shared add-on is enough; going on would append the same group again for each
                // further match.
                break;
            }
    }
    return out;
}

// Expects groups already narrowed to this product, as subcategoryGroupsOf returns them, since
// every group given is checked for a minimum. A group without a minimum counts as 0.
bool TableOrderCatalogue::needsChoice(const Product& product,
                                      const QList<AddonGroup>& subcategoryGroups) {
    if (product.variations)
        for (const Variation& variation : *product.variations)
            if (CustomizationState::isRequired(variation) ||
                CustomizationState::wholeNumber(variation.min) > 0)
                return true;
    for (const AddonGroup& group : subcategoryGroups)
        if (group.min.value_or(0) > 0) return true;
    return false;
}

QList<Product> TableOrderCatalogue::multiSaborCandidates(const Product& product,
                                                         const QList<Product>* products,
                                                         const QList<FlavorGroup>* groups) {
    QList<Product> out;
    QSet<qint64> seen;
    // Both sources below go through this gate: it refuses products without an id, products that
    // are themselves multi-flavour slots, and ids already taken.
    const auto take = [&](const Product& candidate) {
        if (!candidate.id || candidate.multiSaborSlot || seen.contains(*candidate.id)) return;
        seen.insert(*candidate.id);
        out.append(candidate);
    };
    QSet<QString> subs;
    for (qint64 id : product.multiSaborSubcategoryIds.value_or(QList<qint64>()))
        subs.insert(QString::number(id));
    if (!subs.isEmpty() && products)
        for (const Product& candidate : *products) {
            if (!candidate.categoryIds) continue;
            for (const CategoryIds& entry : *candidate.categoryIds)
                if (entry.id && subs.contains(*entry.id)) {
                    take(candidate);
                    break;
                }
        }
    if (product.multiSaborFlavorGroupId && groups)
        for (const FlavorGroup& group : *groups) {
            if (group.id != product.multiSaborFlavorGroupId) continue;
            for (qint64 id : group.foodIds)
                if (const auto found = ProductPricing::findProductById(products, id)) take(*found);
            // Only the first group with the wanted id is read. Its food ids that match no loaded
            // product are skipped.
            break;
        }
    return out;
}

// Ids that match no product add no price, so the rule works on the found flavours alone.
double TableOrderCatalogue::multiSaborPrice(const Product& product, const QList<qint64>& flavorIds,
                                            const QList<Product>* products) {
    QList<double> prices;
    for (qint64 id : flavorIds)
        if (const auto found = ProductPricing::findProductById(products, id))
            prices.append(ProductPricing::getDiscountedPrice(*found));
    return ProductPricing::calculateFlavorPrice(ruleOf(product), prices).value_or(0);
}

CartModel TableOrderCatalogue::multiSaborLine(const Product& product, int quantity,
                                              const QList<qint64>& flavorIds,
                                              const QList<Product>* products) {
    // The share comes from the number of chosen ids: three ids give every flavour "1/3".
    const QString fraction = QStringLiteral("1/") + QString::number(flavorIds.size());
    QList<CartFlavor> flavors;
    for (qint64 id : flavorIds) {
        const std::optional<Product> found = ProductPricing::findProductById(products, id);
        if (!found) continue;
        flavors.append(CartFlavor{found->id.value_or(0), found->name.value_or(QString()),
                                  ProductPricing::getDiscountedPrice(*found), fraction,
                                  std::nullopt});
    }
    CartModel line;
    line.product = product;
    line.quantity = quantity;
    line.price = multiSaborPrice(product, flavorIds, products);
    // Both prices are equal because the flavours' own discounts are already inside the computed
    // price.
    line.discounted_price = line.price;
    // With no flavour found the field stays unset, so readers see no flavour list instead of an
    // empty one.
    if (!flavors.isEmpty()) line.flavors = flavors;
    return line;
}
