/*
 * Fills and renews the held product list page by page. getProductList is the path by which
 * products enter the list; loadAllProducts calls it in a loop, and reloadAfterChange picks one of
 * the two. Page "1" empties the list and raises the generation, and a load compares the generation
 * after its wait to learn whether it still owns the list. The lists of fetched and failed pages
 * decide whether a page is requested again.
 */
#include "features/restaurant/controllers/restaurant_controller.h"

#include "features/restaurant/controllers/read_or_nothing.h"
#include "features/restaurant/domain/services/restaurant_service_interface.h"
#include "helper/runtime/detached_task.h"
#include "util/clock.h"

namespace {

const QString allType = QStringLiteral("all");
const QString firstPage = QStringLiteral("1");

}  // namespace

RestaurantController::RestaurantController(RestaurantServiceInterface& service,
                                           RestaurantControllerOptions options, QObject* parent)
    : Controller(parent), _service(service), _options(options) {}

RestaurantController::~RestaurantController() = default;

const QStringList& RestaurantController::productTypeList() {
    static const QStringList _productTypeList{QStringLiteral("all"), QStringLiteral("veg"),
                                              QStringLiteral("non_veg")};
    return _productTypeList;
}

// Notifies even when the value stays the same; clearLoading is the variant that keeps quiet when
// the flag is already down.
void RestaurantController::setLoading(bool value) {
    _isLoading = value;
    notify();
}

void RestaurantController::clearLoading() {
    if (!_isLoading) return;
    setLoading(false);
}

// With a reported total of 120, a list of 120 is whole and one of 100 is not. Without a reported
// total the answer is false.
bool RestaurantController::holdsWholeList() const {
    return _productList && _type == allType && _totalSize && _productList->size() >= *_totalSize;
}

// The question must be asked before any reload begins, because page "1" drops the list it looks
// at.
QCoro::Task<> RestaurantController::reloadAfterChange() {
    if (holdsWholeList()) {
        co_await loadAllProducts(true);
        co_return;
    }
    co_await getProductList(firstPage, allType);
}

void RestaurantController::startReloadAfterChange() {
    runDetached(reloadAfterChange(), QStringLiteral("recarregar a lista de produtos"));
}

QCoro::Task<std::optional<int>> RestaurantController::getProductList(QString page, QString type,
                                                                     int limit) {
    // Before the first wait, so a caller reading the generation right after the call sees it.
    if (page == firstPage) {
        ++_loadGeneration;
        _fullLoadTime.reset();
        _fetchedPages.clear();
        _failedPages.clear();
        _offset = 1;
        _type = type;
        _productList.reset();
        notify();
    }
    // Read after the possible increase, so page "1" remembers its own new generation and a later
    // page the one it joins.
    const int generation = _loadGeneration;
    // removeAll answers how many entries it took out. A failed page gives 1 and skips the
    // duplicate check, which would otherwise answer -1 because the page is still in _fetchedPages.
    if (_failedPages.removeAll(page) == 0) {
        if (_fetchedPages.contains(page)) {
            clearLoading();
            co_return -1;
        }
        _fetchedPages.append(page);
    }

    std::optional<ProductModel> received = co_await readOrNothing(
        _service.getProductList(page, type, limit), QStringLiteral("página de produtos"));

    // A newer page-"1" load owns the list and the loading flag now.
    if (_loadGeneration != generation) co_return std::nullopt;
    const bool isFirst = page == firstPage;
    // A later page without a held list is refused as well, since appending it would start the list
    // in the middle.
    if (!received || (!isFirst && !_productList)) {
        // The page stays asked for and is asked again. The current page goes back to the last one
        // that arrived, so the next scroll asks for this page instead of the one after it.
        _failedPages.append(page);
        bool ok = false;
        const int failed = page.toInt(&ok);
        // With page 3 current and failing, the offset returns to 2. If page 2 fails while 3 is
        // current, the offset stays.
        if (ok && failed == _offset && failed > 1) _offset = failed - 1;
        clearLoading();
        co_return std::nullopt;
    }
    // Created only when page "1" has arrived, so an absent list is not mistaken for an empty
    // catalogue.
    if (isFirst) _productList.emplace();
    const int count = received->products ? static_cast<int>(received->products->size()) : 0;
    if (received->products) _productList->append(std::move(*received->products));
    _totalSize = received->totalSize;
    setLoading(false);
    co_return count;
}

QCoro::Task<> RestaurantController::loadAllProducts(bool forcar) {
    if (!forcar && _fullLoadTime && _productList && _type == allType) {
        const qint64 age = _fullLoadTime->msecsTo(Clock::now());
        // A clock put back is no reason to trust the list for hours.
        if (age >= 0 && age < _options.fullLoadCacheAgeMs) {
            clearLoading();
            co_return;
        }
    }
    // The task is held first and awaited later so the generation can be read in between; read
    // after the wait, it could already belong to a newer load.
    QCoro::Task<std::optional<int>> first = getProductList(firstPage, allType, fullLoadPageSize);
    const int generation = _loadGeneration;
    co_await std::move(first);

    const auto complete = [this] {
        return _productList && _productList->size() >= _totalSize.value_or(0);
    };
    // With 1200 products the first page brings 500, page 2 another 500 and page 3 the last 200,
    // which ends the loop.
    int page = 2;
    while (_loadGeneration == generation) {
        if (!_productList || complete()) break;
        _offset = page;
        setLoading(true);
        const std::optional<int> received =
            co_await getProductList(QString::number(page), allType, fullLoadPageSize);
        // A failure or an empty page stops the loop, even if the reported total is never reached.
        // An answer of -1, for a page already asked for, goes on to the next.
        if (!received || *received == 0) break;
        ++page;
    }
    // Stamped only for a complete list of this generation, so a load cut short is not reused.
    if (_loadGeneration == generation && complete()) _fullLoadTime = Clock::now();
    clearLoading();
}

void RestaurantController::showBottomLoader() {
    setLoading(true);
}

// Both codes are compared trimmed, and a blank one is answered with none without asking the
// server.
QCoro::Task<std::optional<Product>> RestaurantController::findProductByBarcode(QString code) {
    const QString wanted = code.trimmed();
    if (wanted.isEmpty()) co_return std::nullopt;
    if (_productList) {
        for (const Product& p : *_productList) {
            if (p.barcode.value_or(QString()).trimmed() == wanted) co_return p;
        }
    }
    co_return co_await readOrNothing(_service.getProductByBarcode(wanted),
                                     QStringLiteral("produto do código de barras"));
}

// A loaded product without an id is marked as not shown, whatever the ids given.
void RestaurantController::setCatalogVisibility(const QList<qint64>& ids) {
    if (!_productList) return;
    for (Product& product : *_productList)
        product.showInCatalog = product.id && ids.contains(*product.id);
    notify();
}
