#include "features/restaurant/controllers/restaurant_controller.h"

#include "features/restaurant/domain/services/restaurant_service_interface.h"
#include "helper/alerts/snackbar.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "interface/server_config.h"
#include "util/app_logger.h"
#include "util/clock.h"
#include "util/json.h"
#include "util/json_reader.h"
#include "util/messages.h"

namespace {

const QString allType = QStringLiteral("all");
const QString firstPage = QStringLiteral("1");

// An answer of another shape than its record counts as no answer; it is logged, since the server
// answered 200 and the user saw no message.
template <class T>
QCoro::Task<std::optional<T>> readOrNothing(QCoro::Task<std::optional<T>> request, QString what) {
    try {
        co_return co_await std::move(request);
    } catch (const JsonReadError& e) {
        AppLogger::instance().log(LogCategory::api, QStringLiteral("Resposta ilegível: ") + what,
                                  QString::fromStdString(e.what()), LogLevel::warning);
        co_return std::nullopt;
    }
}

// The locale of the first language of the server configuration; none without one.
std::optional<QString> firstConfiguredLocale() {
    const ConfigModel* config = ServerConfig::current();
    if (!config || !config->language || config->language->isEmpty()) return std::nullopt;
    return config->language->first().key;
}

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

void RestaurantController::setLoading(bool value) {
    _isLoading = value;
    notify();
}

void RestaurantController::clearLoading() {
    if (!_isLoading) return;
    setLoading(false);
}

void RestaurantController::setStockTypeIndex(int index, bool notify) {
    _stockTypeIndex = index;
    if (notify) this->notify();
}

void RestaurantController::startFirstPageReload() {
    runDetached(
        [](RestaurantController* self) -> QCoro::Task<> {
            co_await self->getProductList(firstPage, allType);
        }(this),
        QStringLiteral("recarregar a lista de produtos"));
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
    const int generation = _loadGeneration;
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
    if (!received || (!isFirst && !_productList)) {
        // The page stays asked for and is asked again. The current page goes back to the last one
        // that arrived, so the next scroll asks for this page instead of the one after it.
        _failedPages.append(page);
        bool ok = false;
        const int failed = page.toInt(&ok);
        if (ok && failed == _offset && failed > 1) _offset = failed - 1;
        clearLoading();
        co_return std::nullopt;
    }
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
    QCoro::Task<std::optional<int>> first = getProductList(firstPage, allType, fullLoadPageSize);
    const int generation = _loadGeneration;
    co_await std::move(first);

    const auto complete = [this] {
        return _productList && _productList->size() >= _totalSize.value_or(0);
    };
    int page = 2;
    while (_loadGeneration == generation) {
        if (!_productList || complete()) break;
        _offset = page;
        setLoading(true);
        const std::optional<int> received =
            co_await getProductList(QString::number(page), allType, fullLoadPageSize);
        if (!received || *received == 0) break;
        ++page;
    }
    if (_loadGeneration == generation && complete()) _fullLoadTime = Clock::now();
    clearLoading();
}

void RestaurantController::showBottomLoader() {
    setLoading(true);
}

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

QCoro::Task<std::optional<Product>> RestaurantController::getProductDetails(qint64 id) {
    setLoading(true);
    std::optional<Product> received = co_await readOrNothing(_service.getProductDetails(id),
                                                             QStringLiteral("detalhes do produto"));
    if (!received) {
        setLoading(false);
        co_return std::nullopt;
    }
    if (!received->translations || received->translations->isEmpty()) {
        // The form edits names per language; a product stored before translations existed gets
        // its own name and description in the first configured language.
        const std::optional<QString> locale = firstConfiguredLocale();
        Translation name;
        name.locale = locale;
        name.key = QStringLiteral("name");
        name.value = received->name;
        Translation description;
        description.locale = locale;
        description.key = QStringLiteral("description");
        description.value = received->description;
        received->translations = QList<Translation>{name, description};
    }
    _product = received;
    setLoading(false);
    co_return received;
}

QCoro::Task<> RestaurantController::toggleAvailable(qint64 id) {
    const bool ok = co_await _service.updateProductStatus(id, _isAvailable ? 0 : 1);
    if (ok) {
        startFirstPageReload();
        _isAvailable = !_isAvailable;
        showCustomSnackBar(Messages::text(QStringLiteral("food_status_updated_successfully")),
                           false);
    }
    notify();
}

QCoro::Task<> RestaurantController::toggleRecommendedProduct(qint64 id) {
    const bool ok = co_await _service.updateRecommendedProductStatus(id, _isRecommended ? 0 : 1);
    if (ok) {
        startFirstPageReload();
        _isRecommended = !_isRecommended;
        showCustomSnackBar(Messages::text(QStringLiteral("food_status_updated_successfully")),
                           false);
    }
    notify();
}

QCoro::Task<> RestaurantController::deleteProduct(qint64 id) {
    setLoading(true);
    const bool ok = co_await _service.deleteProduct(id);
    if (ok) {
        Navigation::back();
        showCustomSnackBar(Messages::text(QStringLiteral("product_deleted_successfully")), false);
        startFirstPageReload();
    }
    setLoading(false);
}

QCoro::Task<bool> RestaurantController::createMultiSaborProduct(int slot) {
    setLoading(true);
    const bool ok = co_await _service.addMultiSaborProduct(slot);
    if (ok) {
        co_await getProductList(firstPage, allType);
        showCustomSnackBar(QStringLiteral("Produto criado com sucesso."), false);
    } else {
        showCustomSnackBar(QStringLiteral("Não foi possível criar o produto. Tente novamente."));
    }
    setLoading(false);
    co_return ok;
}

QCoro::Task<> RestaurantController::deleteMultiSaborProduct(qint64 id) {
    setLoading(true);
    const bool ok = co_await _service.deleteProduct(id);
    if (ok) {
        showCustomSnackBar(Messages::text(QStringLiteral("product_deleted_successfully")), false);
        co_await getProductList(firstPage, allType);
    }
    setLoading(false);
}

QCoro::Task<bool> RestaurantController::updateMultiSaborProductConfig(
    std::optional<qint64> flavorGroupId, qint64 id, QString pricingRule,
    QList<qint64> subcategoryIds) {
    Json subcategories = Json::array();
    for (qint64 subcategory : subcategoryIds) subcategories.push_back(subcategory);
    Json body = Json::object();
    body["id"] = id;
    body["pricing_rule"] = json::toStd(pricingRule);
    body["subcategory_ids"] = std::move(subcategories);
    body["flavor_group_id"] = json::orNull(flavorGroupId);

    setLoading(true);
    const bool ok = co_await _service.updateMultiSaborProduct(std::move(body));
    if (ok) {
        co_await getProductList(firstPage, allType);
        showCustomSnackBar(QStringLiteral("Configuração atualizada com sucesso."), false);
    } else {
        showCustomSnackBar(QStringLiteral("Não foi possível salvar. Tente novamente."));
    }
    setLoading(false);
    co_return ok;
}

QCoro::Task<> RestaurantController::getProductReviewList(qint64 productId) {
    const quint64 load = ++_productReviewLoads;
    _productReviewList.reset();
    std::optional<QList<ReviewModel>> received = co_await readOrNothing(
        _service.getProductReviewList(productId), QStringLiteral("avaliações do produto"));
    // The details page moved on to another product meanwhile.
    if (load != _productReviewLoads) co_return;
    if (received) _productReviewList = std::move(received);
    notify();
}

QCoro::Task<> RestaurantController::getRestaurantReviewList(qint64 restaurantId, QString search,
                                                            bool willUpdate) {
    const bool searching = !search.isEmpty();
    quint64 load = 0;
    if (searching) {
        load = ++_searchReviewLoads;
        _searchReviewList.reset();
        _isSearching = true;
    } else {
        load = ++_reviewLoads;
        _reviewList.reset();
        _isSearching = false;
    }
    if (willUpdate) notify();
    _tabIndex = 0;
    std::optional<QList<ReviewModel>> received =
        co_await readOrNothing(_service.getRestaurantReviewList(restaurantId, search),
                               QStringLiteral("avaliações da loja"));
    // Only the newest load of a list fills it: an older search answering late would show the
    // results of a text no longer in the box.
    if (load != (searching ? _searchReviewLoads : _reviewLoads)) co_return;
    if (received) (searching ? _searchReviewList : _reviewList) = std::move(received);
    notify();
}
