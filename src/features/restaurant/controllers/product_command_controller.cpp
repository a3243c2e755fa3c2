/*
 * Sends the commands on a single product to the service and brings the catalogue back in line
 * after a change. Commands that load, delete or edit raise the catalogue's loading flag, wait for
 * the service and lower the flag at the end; the two switches and the review load leave that flag
 * alone and notify this controller's own listeners. After a successful change the catalogue is
 * reloaded, either detached or awaited before the command ends. Reads pass through readOrNothing,
 * so an unreadable answer takes the same path as no answer.
 */
#include "features/restaurant/controllers/product_command_controller.h"

#include "features/restaurant/controllers/read_or_nothing.h"
#include "features/restaurant/controllers/restaurant_controller.h"
#include "features/restaurant/domain/services/restaurant_service_interface.h"
#include "helper/alerts/snackbar.h"
#include "helper/navigation/navigation.h"
#include "interface/server_config.h"
#include "util/json.h"
#include "util/messages.h"

namespace {

// The locale of the first language of the server configuration; none without one.
std::optional<QString> firstConfiguredLocale() {
    // The empty check has to come before first(), which must not be called on an empty list.
    const ConfigModel* config = ServerConfig::current();
    if (!config || !config->language || config->language->isEmpty()) return std::nullopt;
    return config->language->first().key;
}

void showStatusUpdated() {
    showCustomSnackBar(Messages::text(QStringLiteral("food_status_updated_successfully")), false);
}

}  // namespace

ProductCommandController::ProductCommandController(RestaurantServiceInterface& service,
                                                   RestaurantController& catalogue, QObject* parent)
    : Controller(parent), _service(service), _catalogue(catalogue) {}

ProductCommandController::~ProductCommandController() = default;

// Returns the same completed product that it keeps in product(). When the load fails, product()
// still holds the one loaded before, so callers must go by the returned value.
QCoro::Task<std::optional<Product>> ProductCommandController::getProductDetails(qint64 id) {
    _catalogue.setLoading(true);
    std::optional<Product> received = co_await readOrNothing(_service.getProductDetails(id),
                                                             QStringLiteral("detalhes do produto"));
    if (!received) {
        _catalogue.setLoading(false);
        co_return std::nullopt;
    }
    // An absent list and an empty one are treated alike. Without a configured language both
    // entries are still made, only with no locale.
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
    // Stored before the flag is lowered, so a listener that wakes when loading ends already finds
    // the new product.
    _product = received;
    notify();
    _catalogue.setLoading(false);
    co_return received;
}

// Works from the switch value kept here, not from the product's record, so setIsAvailable must
// have been given the shown product's value first. With true it sends 0 and, once the server
// agrees, holds false.
QCoro::Task<> ProductCommandController::toggleAvailable(qint64 id) {
    const bool ok = co_await _service.updateProductStatus(id, _isAvailable ? 0 : 1);
    if (ok) {
        _catalogue.startReloadAfterChange();
        _isAvailable = !_isAvailable;
        showStatusUpdated();
    }
    // Also runs after a failure, so the switch is drawn again with the value that was kept.
    notify();
}

// Follows toggleAvailable step by step with its own flag, which setIsRecommended must have filled
// for the product shown.
QCoro::Task<> ProductCommandController::toggleRecommendedProduct(qint64 id) {
    const bool ok = co_await _service.updateRecommendedProductStatus(id, _isRecommended ? 0 : 1);
    if (ok) {
        _catalogue.startReloadAfterChange();
        _isRecommended = !_isRecommended;
        showStatusUpdated();
    }
    notify();
}

QCoro::Task<> ProductCommandController::deleteProduct(qint64 id) {
    _catalogue.setLoading(true);
    const bool ok = co_await _service.deleteProduct(id);
    if (ok) {
        Navigation::back();
        showCustomSnackBar(Messages::text(QStringLiteral("product_deleted_successfully")), false);
        _catalogue.startReloadAfterChange();
    }
    _catalogue.setLoading(false);
}

// The slot goes to the service unchecked. The reload is awaited, so the success message and the
// answer true come only after it has ended; the answer tells of the creation, not of the reload.
QCoro::Task<bool> ProductCommandController::createMultiSaborProduct(int slot) {
    _catalogue.setLoading(true);
    const bool ok = co_await _service.addMultiSaborProduct(slot);
    if (ok) {
        co_await _catalogue.reloadAfterChange();
        showCustomSnackBar(QStringLiteral("Produto criado com sucesso."), false);
    } else {
        showCustomSnackBar(QStringLiteral("Não foi possível criar o produto. Tente novamente."));
    }
    _catalogue.setLoading(false);
    co_return ok;
}

// Unlike deleteProduct it closes no view, and it waits for the reload before lowering the flag.
QCoro::Task<> ProductCommandController::deleteMultiSaborProduct(qint64 id) {
    _catalogue.setLoading(true);
    const bool ok = co_await _service.deleteProduct(id);
    if (ok) {
        showCustomSnackBar(Messages::text(QStringLiteral("product_deleted_successfully")), false);
        co_await _catalogue.reloadAfterChange();
    }
    _catalogue.setLoading(false);
}

QCoro::Task<bool> ProductCommandController::updateMultiSaborProductConfig(
    std::optional<qint64> flavorGroupId, qint64 id, QString pricingRule,
    QList<qint64> subcategoryIds) {
    // Started as an array so that an empty list is sent as [] and not as null; sub-categories 4
    // and 9 give [4,9].
    Json subcategories = Json::array();
    for (qint64 subcategory : subcategoryIds) subcategories.push_back(subcategory);
    Json body = Json::object();
    body["id"] = id;
    body["pricing_rule"] = json::toStd(pricingRule);
    body["subcategory_ids"] = std::move(subcategories);
    // The key is written even when no group is chosen, so the body has the same four keys in every
    // call.
    body["flavor_group_id"] = json::orNull(flavorGroupId);

    _catalogue.setLoading(true);
    const bool ok = co_await _service.updateMultiSaborProduct(std::move(body));
    if (ok) {
        co_await _catalogue.reloadAfterChange();
        showCustomSnackBar(QStringLiteral("Configuração atualizada com sucesso."), false);
    } else {
        showCustomSnackBar(QStringLiteral("Não foi possível salvar. Tente novamente."));
    }
    _catalogue.setLoading(false);
    co_return ok;
}

QCoro::Task<> ProductCommandController::getProductReviewList(qint64 productId) {
    // If load 1 still waits when another product starts load 2, the answer to load 1 finds 1
    // against 2 and is dropped.
    const quint64 load = ++_productReviewLoads;
    // Cleared before the wait so one product's reviews do not stay under the next. After a failure
    // the list remains absent, which differs from a product with an empty list.
    _productReviewList.reset();
    std::optional<QList<ReviewModel>> received = co_await readOrNothing(
        _service.getProductReviewList(productId), QStringLiteral("avaliações do produto"));
    // The details page moved on to another product meanwhile.
    if (load != _productReviewLoads) co_return;
    if (received) _productReviewList = std::move(received);
    notify();
}
