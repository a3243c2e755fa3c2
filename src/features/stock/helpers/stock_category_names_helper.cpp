/*
 * Builds the names and the product index a stock count labels its lines with. The loading side
 * asks the category service for the groups, then for each group's children one group after the
 * other, every list passing through the same retry loop, and keeps the finished names in _cache.
 * The product side wraps the catalogue's list in an index by id and keeps nothing between calls.
 * The free functions at the end hold no state: the caller hands them the loaded maps and the
 * index, and they turn one count line into its label.
 */
#include "features/stock/helpers/stock_category_names_helper.h"

#include <chrono>
#include <exception>

#include <qcoro/qcorotimer.h>

#include "features/category/domain/models/category_model.h"
#include "features/category/domain/services/category_service_interface.h"
#include "features/restaurant/controllers/restaurant_controller.h"
#include "util/app_logger.h"

namespace {

const QString namesSeparator = QStringLiteral("  •  ");

// A "category_ids" entry's id as a whole number; none when the entry is missing or its text
// does not read as one.
std::optional<qint64> categoryEntryId(const Product& product, qsizetype position) {
    // A product may carry no list at all or a shorter one than asked for, so the size is checked
    // before at() is reached.
    if (!product.categoryIds || product.categoryIds->size() <= position) return std::nullopt;
    const std::optional<QString>& text = product.categoryIds->at(position).id;
    if (!text) return std::nullopt;
    bool ok = false;
    // The whole text must be a number: " 12 " reads as 12, while "12a" and "1.5" clear ok and
    // count as no id.
    const qint64 id = text->trimmed().toLongLong(&ok);
    if (!ok) return std::nullopt;
    return id;
}

// Writing through operator[] keeps an id's first place and takes its last name. The subgroup map
// is filled by one call per group, so an id listed under two groups ends with the later group's
// name for it.
void addNames(StockGroupNames& names, const QList<CategoryModel>& categories) {
    for (const CategoryModel& category : categories)
        if (category.id) names[*category.id] = category.name.value_or(QString());
}

}  // namespace

// _at holds positions in _products, not pointers, so a copied or moved index stays valid.
StockProductsById::StockProductsById(QList<Product> products) : _products(std::move(products)) {
    _ids.reserve(_products.size());
    _at.reserve(_products.size());
    for (qsizetype i = 0; i < _products.size(); ++i) {
        const std::optional<qint64>& id = _products.at(i).id;
        if (!id) continue;
        const auto held = _at.find(*id);
        if (held == _at.end()) {
            _ids.append(*id);
            _at.insert(*id, i);
        } else {
            // Only the position moves on. Ids 5, 9, 5 at positions 0, 1, 2 leave _ids as 5, 9 and
            // _at as 5 to 2 and 9 to 1.
            held.value() = i;
        }
    }
}

// The pointer leads into this object's own list, so it must not be kept longer than the index. An
// unknown id gives nullptr.
const Product* StockProductsById::find(qint64 id) const {
    const auto it = _at.constFind(id);
    return it == _at.constEnd() ? nullptr : &_products.at(it.value());
}

StockCategoryNamesHelper::StockCategoryNamesHelper(StockCategoryNamesDeps deps,
                                                   StockCategoryNamesOptions options)
    : _deps(std::move(deps)), _options(options) {}

StockCategoryNamesHelper::~StockCategoryNamesHelper() = default;

QCoro::Task<StockProductsById> StockCategoryNamesHelper::loadProductById() {
    RestaurantController* restaurant = _deps.restaurant ? _deps.restaurant() : nullptr;
    if (!restaurant) co_return StockProductsById();
    const std::optional<QList<Product>>& held = restaurant->productList();
    // An empty list is loaded again just like a missing one. An exception from the load is not
    // caught here and reaches the caller.
    if (!held || held->isEmpty()) co_await restaurant->loadAllProducts();
    co_return StockProductsById(restaurant->productList().value_or(QList<Product>()));
}

QCoro::Task<> StockCategoryNamesHelper::pause(int milliseconds) {
    if (_deps.wait) {
        co_await _deps.wait(milliseconds);
        co_return;
    }
    co_await QCoro::sleepFor(std::chrono::milliseconds(milliseconds));
}

// An empty list counts as a failed try, so a group without children costs three requests and, with
// the default options, 300 + 600 = 900 ms. An exception from fetch is not retried; it ends the
// loop at once.
QCoro::Task<QList<CategoryModel>> StockCategoryNamesHelper::withRetries(CategoryFetch fetch) {
    const int waits[] = {_options.firstRetryWaitMs, _options.secondRetryWaitMs};
    for (int attempt = 0;; ++attempt) {
        CategoryList answer = co_await fetch();
        if (answer && !answer->isEmpty()) co_return std::move(*answer);
        // The return at attempt 2 is what ends the loop, and it keeps waits[attempt] within its
        // two entries.
        if (attempt == 2) co_return answer.value_or(QList<CategoryModel>());
        co_await pause(waits[attempt]);
    }
}

QCoro::Task<StockCategoryNames> StockCategoryNamesHelper::loadStockCategoryNames() {
    // A copy handed out: a kept value given to co_return as it is would be moved away.
    if (_cache && !_cache->groupNames.empty()) co_return StockCategoryNames(*_cache);
    CategoryServiceInterface* service = _deps.categories ? _deps.categories() : nullptr;
    StockCategoryNames names;
    QList<CategoryModel> groups;
    try {
        if (service) {
            // withRetries takes the function by value, so the captures live in its coroutine frame
            // through every wait.
            CategoryFetch groupList = [service] { return service->getCategoryList(); };
            groups = co_await withRetries(std::move(groupList));
            addNames(names.groupNames, groups);
        }
    } catch (const std::exception& e) {
        // With no groups the loop below has nothing to do and the result is not kept, so the next
        // call starts afresh.
        names.groupNames.clear();
        groups.clear();
        AppLogger::instance().log(LogCategory::system,
                                  QStringLiteral("Grupos do balanço não carregados"),
                                  QString::fromUtf8(e.what()), LogLevel::warning);
    }
    for (const CategoryModel& group : groups) {
        if (!group.id) continue;
        const qint64 id = *group.id;
        // Each group has its own try, so one failed list leaves out only that group's children.
        // service is not null here, since groups are filled only through it.
        try {
            CategoryFetch children = [service, id] { return service->getSubCategoryList(id); };
            addNames(names.subgroupNames, co_await withRetries(std::move(children)));
        } catch (const std::exception& e) {
            AppLogger::instance().log(LogCategory::system,
                                      QStringLiteral("Subgrupos do grupo ") + QString::number(id) +
                                          QStringLiteral(" não carregados"),
                                      QString::fromUtf8(e.what()), LogLevel::warning);
        }
    }
    // Only the group names decide whether the result is kept; it is kept even if some subgroups
    // are missing from it.
    if (!names.groupNames.empty()) _cache = names;
    co_return names;
}

std::optional<qint64> resolveGroupId(const Product& product) {
    // A first entry "7" wins over a category_id of 3; a first entry "abc" falls back to 3.
    if (const std::optional<qint64> first = categoryEntryId(product, 0)) return first;
    return product.categoryId;
}

std::optional<QString> resolveSubgroupName(const Product& product,
                                           const StockGroupNames& subgroupNames) {
    const std::optional<qint64> id = categoryEntryId(product, 1);
    if (!id) return std::nullopt;
    const auto it = subgroupNames.find(*id);
    if (it == subgroupNames.end() || it->second.isEmpty()) return std::nullopt;
    return it->second;
}

std::optional<QString> groupSubgroupLabel(const StockGroupNames& groupNames, qint64 itemId,
                                          const QString& itemType,
                                          const StockProductsById& productsById,
                                          const std::optional<QString>& categoryName,
                                          const StockGroupNames& subgroupNames) {
    // Other item types have ids of their own, so an equal number must not pick up a product's
    // group.
    const Product* product =
        itemType == QLatin1String("food") ? productsById.find(itemId) : nullptr;
    std::optional<QString> group;
    std::optional<QString> subgroup;
    if (product) {
        if (const std::optional<qint64> groupId = resolveGroupId(*product)) {
            const auto it = groupNames.find(*groupId);
            if (it != groupNames.end()) group = it->second;
        }
        subgroup = resolveSubgroupName(*product, subgroupNames);
    }
    // The line's own category name steps in only when the group was not found. A group found with
    // an empty name stays empty and is left out below.
    if (!group) group = categoryName;
    QStringList parts;
    if (group && !group->isEmpty()) parts.append(*group);
    if (subgroup && !subgroup->isEmpty()) parts.append(*subgroup);
    if (parts.isEmpty()) return std::nullopt;
    return parts.join(namesSeparator);
}
