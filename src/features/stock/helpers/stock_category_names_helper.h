#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>
#include <tsl/ordered_map.h>

#include "features/restaurant/domain/models/product.h"

class CategoryServiceInterface;
class RestaurantController;
struct CategoryModel;

// A name by a category's id, in the order the back end listed them; a name it left null is "".
using StockGroupNames = tsl::ordered_map<qint64, QString>;

// The names a stock count shows its products' groups (the menu's top-level categories) and
// subgroups (their sub-categories) by.
struct StockCategoryNames final {
    StockGroupNames groupNames;
    // Every group's children in one map, group by group in the order of groupNames.
    StockGroupNames subgroupNames;
};

// The menu's products by id, in the order of the catalogue's list; products without an id are
// left out, and an id listed twice keeps its first place with its last product. It shares the
// catalogue's list instead of copying the products.
class StockProductsById final {
public:
    StockProductsById() = default;
    explicit StockProductsById(QList<Product> products);

    const Product* find(qint64 id) const;
    // The ids in the map's order.
    const QList<qint64>& ids() const { return _ids; }
    qsizetype size() const { return _ids.size(); }
    bool isEmpty() const { return _ids.isEmpty(); }

private:
    QList<Product> _products;
    QList<qint64> _ids;
    QHash<qint64, qsizetype> _at;
};

struct StockCategoryNamesOptions final {
    // The waits after a first and a second failed try of a list of categories.
    int firstRetryWaitMs = 300;
    int secondRetryWaitMs = 600;
};

struct StockCategoryNamesDeps final {
    // The catalogue's product cache, and the category service; none while not registered.
    std::function<RestaurantController*()> restaurant;
    std::function<CategoryServiceInterface*()> categories;
    // The wait between two tries; none sleeps on the event loop. A test's returns at once and
    // counts the milliseconds asked for.
    std::function<QCoro::Task<>(int milliseconds)> wait;
};

// Loads the group and subgroup names once per process and the products by id for the count
// screens. The names are kept only once a load brought at least one group, so a failed load is
// tried again at the next call; once kept they are never loaded again.
class StockCategoryNamesHelper final {
public:
    explicit StockCategoryNamesHelper(StockCategoryNamesDeps deps,
                                      StockCategoryNamesOptions options = {});
    ~StockCategoryNamesHelper();
    Q_DISABLE_COPY_MOVE(StockCategoryNamesHelper)

    // The catalogue's products by id, its whole list loaded first when it holds none.
    QCoro::Task<StockProductsById> loadProductById();
    // Never fails: a list of categories that could not be loaded leaves its map empty.
    QCoro::Task<StockCategoryNames> loadStockCategoryNames();
    const std::optional<StockCategoryNames>& cached() const { return _cache; }

private:
    using CategoryList = std::optional<QList<CategoryModel>>;
    using CategoryFetch = std::function<QCoro::Task<CategoryList>()>;

    // Up to three tries, waiting after the first and the second that brought nothing; the
    // third answer whatever it holds.
    QCoro::Task<QList<CategoryModel>> withRetries(CategoryFetch fetch);
    QCoro::Task<> pause(int milliseconds);

    StockCategoryNamesDeps _deps;
    StockCategoryNamesOptions _options;
    std::optional<StockCategoryNames> _cache;
};

// The product's group: its first "category_ids" entry when that reads as a whole number, else
// its "category_id".
std::optional<qint64> resolveGroupId(const Product& product);
// The name of the product's second "category_ids" entry, when that reads as a whole number
// with a name that is not empty.
std::optional<QString> resolveSubgroupName(const Product& product,
                                           const StockGroupNames& subgroupNames);
// The line under a count's product: its group's name (else the line's own category name) and
// its subgroup's, each when not empty, joined by "  •  "; none without either. Only a "food"
// line is looked up among the products.
std::optional<QString> groupSubgroupLabel(const StockGroupNames& groupNames, qint64 itemId,
                                          const QString& itemType,
                                          const StockProductsById& productsById,
                                          const std::optional<QString>& categoryName,
                                          const StockGroupNames& subgroupNames);
