/*
 * Builds a product's category label by gathering the names of both category sources into one table
 * keyed by id, then looking up the product's first two entries.
 */
#include "features/restaurant/helpers/product_category_label.h"

#include <QHash>

std::optional<QString> rotuloCategoria(
    const Product& product, const std::optional<QList<CategoryDirectoryEntry>>& categories,
    const std::optional<QList<CategoryDirectoryEntry>>& flat) {
    if (!product.categoryIds || product.categoryIds->isEmpty()) return std::nullopt;
    QHash<QString, QString> names;
    // The flat list goes in second, so its name replaces the one from the category list for the
    // same id.
    for (const auto* list : {&categories, &flat}) {
        if (!*list) continue;
        for (const CategoryDirectoryEntry& e : **list) {
            // Ids are numbers here but text in the product's entries, hence the conversion.
            if (e.id) names.insert(QString::number(*e.id), e.name.value_or(QString()));
        }
    }
    const QList<CategoryIds>& entries = *product.categoryIds;
    const QString first = entries[0].id ? names.value(*entries[0].id) : QString();
    if (first.isEmpty()) return std::nullopt;
    if (entries.size() >= 2 && entries[1].id) {
        const QString second = names.value(*entries[1].id);
        if (!second.isEmpty()) return first + QStringLiteral(" > ") + second;
    }
    return first;
}
