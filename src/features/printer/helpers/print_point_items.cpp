/*
 * Pure functions over the product catalogue, the print points and the set of ticked ids, with no
 * state between calls. For the items tab, listedProducts yields positions, listedIds turns them
 * into ids, and allTicked, tickAll and untickAll work on those ids, so select-all touches just
 * what the filter shows. For the conflict dialog, otherPointMap says which other point holds each
 * product and conflictLines words the overlap with the ticked ids.
 */
#include "features/printer/helpers/print_point_items.h"

#include <QSet>

#include "features/category/domain/models/category_model.h"
#include "features/restaurant/domain/models/product.h"
#include "util/text_normalize_helper.h"

namespace PrintPointItems {

// If an id occurs twice, the later product's name replaces the earlier one.
QHash<qint64, QString> productNames(const std::optional<QList<Product>>& products) {
    QHash<qint64, QString> names;
    if (!products) return names;
    names.reserve(products->size());
    for (const Product& product : *products)
        if (product.id) names.insert(*product.id, product.name.value_or(QString()));
    return names;
}

QStringList itemNames(const PrintPointModel& point, const QHash<qint64, QString>& names) {
    QStringList out;
    for (const qint64 id : point.productIds) {
        // An unknown id gives an empty string here, so one test drops both unknown and nameless
        // products.
        const QString name = names.value(id);
        if (!name.isEmpty()) out.append(name);
    }
    return out;
}

OtherPointMap otherPointMap(const QList<PrintPointModel>& points,
                            const std::optional<QString>& editedPointId) {
    OtherPointMap map;
    for (const PrintPointModel& point : points) {
        if (editedPointId && point.id == *editedPointId) continue;
        // try_emplace leaves an existing entry alone, which makes the first point win: if Cozinha
        // holds 1 and 2 and Bar holds 2 and 3, the map is 1 Cozinha, 2 Cozinha, 3 Bar.
        for (const qint64 id : point.productIds) map.try_emplace(id, point.printerName);
    }
    return map;
}

QStringList conflictLines(const ProductIdSet& selected, const OtherPointMap& others,
                          const QHash<qint64, QString>& names) {
    QStringList lines;
    for (const auto& [id, pointName] : others) {
        // Walking the map and not the ticks fixes the order of the lines. With 3 ticked and named
        // Suco, the map above gives "• Suco  →  Bar".
        if (!selected.contains(id)) continue;
        const auto known = names.constFind(id);
        const QString name = known != names.cend() ? *known : QString::number(id);
        lines.append(QStringLiteral("• ") + name + QStringLiteral("  →  ") + pointName);
    }
    return lines;
}

namespace {

bool inProductCategory(const Product& product, const QString& id) {
    if (!product.categoryIds) return false;
    for (const CategoryIds& entry : *product.categoryIds)
        if (entry.id && *entry.id == id) return true;
    return false;
}

// The subcategory is the second entry of categoryIds, so the position matters here, unlike in
// inProductCategory, which accepts a match anywhere. A product with fewer than two entries has no
// subcategory.
bool inProductSubCategory(const Product& product, const QString& id) {
    return product.categoryIds && product.categoryIds->size() >= 2 &&
           product.categoryIds->at(1).id == id;
}

}  // namespace

// The filters add up: a product must pass each one that is set, and an empty filter lists
// everything. The ids become text once, before the loop, because products hold their category ids
// as text.
QList<int> listedProducts(const QList<Product>& products, const PrintPointItemFilter& filter) {
    const std::optional<QString> category =
        filter.categoryId ? std::optional<QString>(QString::number(*filter.categoryId))
                          : std::nullopt;
    const std::optional<QString> subCategory =
        filter.subCategoryId ? std::optional<QString>(QString::number(*filter.subCategoryId))
                             : std::nullopt;
    // Parsed once: the list is filtered again at every keystroke.
    const SearchTerms terms = SearchTerms::parse(filter.query);
    QList<int> out;
    out.reserve(products.size());
    for (int i = 0; i < products.size(); ++i) {
        const Product& product = products.at(i);
        if (category && !inProductCategory(product, *category)) continue;
        if (subCategory && !inProductSubCategory(product, *subCategory)) continue;
        if (terms.isNotEmpty() && !terms.matches(product.name.value_or(QString()))) continue;
        out.append(i);
    }
    return out;
}

// The positions must come from listedProducts over this same list; at() doesn't accept an index
// beyond its end.
QList<qint64> listedIds(const QList<Product>& products, const QList<int>& listed) {
    QList<qint64> ids;
    ids.reserve(listed.size());
    for (const int i : listed)
        if (const std::optional<qint64>& id = products.at(i).id) ids.append(*id);
    return ids;
}

bool allTicked(const QList<qint64>& ids, const ProductIdSet& selected) {
    // Without this an empty list would count as fully ticked, and the header would offer to untick
    // nothing.
    if (ids.isEmpty()) return false;
    for (const qint64 id : ids)
        if (!selected.contains(id)) return false;
    return true;
}

void tickAll(const QList<qint64>& ids, ProductIdSet& selected) {
    // Inserting an id already in the set changes nothing, so earlier ticks keep their place.
    for (const qint64 id : ids) selected.insert(id);
}

void untickAll(const QList<qint64>& ids, ProductIdSet& selected) {
    // A hash set makes each lookup below constant time instead of a search through the list.
    const QSet<qint64> gone(ids.cbegin(), ids.cend());
    ProductIdSet kept;
    kept.reserve(selected.size());
    // One pass: erasing from the ordered set one by one would move its tail each time.
    for (const qint64 id : selected)
        if (!gone.contains(id)) kept.insert(id);
    selected = std::move(kept);
}

// Keys are decimal text, so category 12 is found under "12", the form in which products carry
// their category ids.
QHash<QString, QString> categoryNames(const std::optional<QList<CategoryModel>>& categories) {
    QHash<QString, QString> names;
    if (!categories) return names;
    for (const CategoryModel& category : *categories)
        if (category.id)
            names.insert(QString::number(*category.id), category.name.value_or(QString()));
    return names;
}

// Only 1 takes the singular; zero gives "0 itens".
QString listedCountText(qsizetype count) {
    return QString::number(count) +
           (count == 1 ? QStringLiteral(" item") : QStringLiteral(" itens"));
}

}  // namespace PrintPointItems
