#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include <tsl/ordered_map.h>
#include <tsl/ordered_set.h>

#include "features/printer/domain/models/print_point_model.h"

struct CategoryModel;
struct Product;

// The product ids a print point form has ticked, in the order they were ticked.
using ProductIdSet = tsl::ordered_set<qint64>;
// For each product, the name of the first other print point that already prints it.
using OtherPointMap = tsl::ordered_map<qint64, QString>;

// What narrows the items tab's product list; the query is already normalised.
struct PrintPointItemFilter final {
    std::optional<qint64> categoryId;
    std::optional<qint64> subCategoryId;
    QString query;
};

// The rules of the print point screens over the catalogue: which products a point prints, which
// other point already holds them, what the items tab lists and what its select-all touches.
namespace PrintPointItems {

// Product id to name ("" for a nameless product); products without an id are left out.
QHash<qint64, QString> productNames(const std::optional<QList<Product>>& products);
// The names of a point's items in the order of its ids; unknown ids and empty names dropped.
QStringList itemNames(const PrintPointModel& point, const QHash<qint64, QString>& names);

// Walks the points in their order, skipping the one being edited (none for a new point); each
// product goes to the first point that holds it.
OtherPointMap otherPointMap(const QList<PrintPointModel>& points,
                            const std::optional<QString>& editedPointId);
// The conflict dialog's lines for the ticked products that another point holds, in the map's
// order: "• " + name + "  →  " + the other point. A product missing from the list shows its id.
QStringList conflictLines(const ProductIdSet& selected, const OtherPointMap& others,
                          const QHash<qint64, QString>& names);

// The positions in `products` that pass the filter, in the list's order.
QList<int> listedProducts(const QList<Product>& products, const PrintPointItemFilter& filter);
// The ids of the listed products (those without an id left out).
QList<qint64> listedIds(const QList<Product>& products, const QList<int>& listed);
// Whether there is something listed and all of it is ticked: the header offers "Desmarcar todos".
bool allTicked(const QList<qint64>& ids, const ProductIdSet& selected);
// Ticks the ids that are not yet ticked, after the others.
void tickAll(const QList<qint64>& ids, ProductIdSet& selected);
// Unticks the ids; the other ticks keep their order.
void untickAll(const QList<qint64>& ids, ProductIdSet& selected);

// A top-level category's id as decimal text to its name ("" when it has none).
QHash<QString, QString> categoryNames(const std::optional<QList<CategoryModel>>& categories);
// The header count: "1 item", "2 itens".
QString listedCountText(qsizetype count);

}  // namespace PrintPointItems
