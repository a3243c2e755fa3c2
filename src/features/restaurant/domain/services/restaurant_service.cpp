/*
 * Forwards each catalogue and store-settings operation to the repository interface, one call for
 * one call, without checks, caching or conversions of its own. The methods are not coroutines:
 * they move their arguments on and return the repository's task itself, so results, empty answers
 * and errors reach the awaiting caller unchanged. Since the service depends only on the interface,
 * another implementation can be put behind it without changes here.
 */
#include "features/restaurant/domain/services/restaurant_service.h"

#include "features/restaurant/domain/repositories/restaurant_repository_interface.h"
#include "util/json.h"

// The repository is borrowed, so it must outlive the service.
RestaurantService::RestaurantService(RestaurantRepositoryInterface& repository)
    : _repository(repository) {}

QCoro::Task<std::optional<ProductModel>> RestaurantService::getProductList(QString offset,
                                                                           QString type,
                                                                           int limit) {
    // Returning the task directly avoids a second coroutine frame. A QCoro task starts running
    // when it is created, so the request is under way even before the caller awaits it.
    return _repository.getProductList(std::move(offset), std::move(type), limit);
}

QCoro::Task<std::optional<Product>> RestaurantService::getProductDetails(qint64 id) {
    // A JsonReadError raised while the answer is read is kept in the task and thrown where the
    // caller awaits it, not here.
    return _repository.getProductDetails(id);
}

// The one operation whose name differs from the repository's, which calls it getByBarcode.
QCoro::Task<std::optional<Product>> RestaurantService::getProductByBarcode(QString code) {
    return _repository.getByBarcode(std::move(code));
}

QCoro::Task<std::optional<qint64>> RestaurantService::addProduct(Product product,
                                                                 std::optional<QString> image,
                                                                 bool isAdd, QString tags,
                                                                 QList<qint64> removedVariationIds,
                                                                 QList<qint64> removedOptionIds) {
    // The product and its lists are moved all the way down, so they are not copied at this layer.
    // isAdd must agree with the product: an update needs one that carries its id.
    return _repository.addProduct(std::move(product), std::move(image), isAdd, std::move(tags),
                                  std::move(removedVariationIds), std::move(removedOptionIds));
}

QCoro::Task<bool> RestaurantService::deleteProduct(qint64 id) {
    return _repository.deleteProduct(id);
}

QCoro::Task<bool> RestaurantService::updateProductStatus(qint64 id, int status) {
    return _repository.updateProductStatus(id, status);
}

QCoro::Task<bool> RestaurantService::updateRecommendedProductStatus(qint64 id, int status) {
    return _repository.updateRecommendedProductStatus(id, status);
}

QCoro::Task<bool> RestaurantService::addMultiSaborProduct(int slot) {
    return _repository.addMultiSaborProduct(slot);
}

QCoro::Task<bool> RestaurantService::updateMultiSaborProduct(Json body) {
    // The JSON is handed over as it is, so its keys must already be those the server expects.
    return _repository.updateMultiSaborProduct(std::move(body));
}

QCoro::Task<bool> RestaurantService::updateCatalogVisibility(QList<qint64> productIds) {
    return _repository.updateCatalogVisibility(std::move(productIds));
}

QCoro::Task<bool> RestaurantService::updateRestaurant(Restaurant restaurant, QStringList cuisineIds,
                                                      std::optional<QString> logo,
                                                      std::optional<QString> cover,
                                                      QList<Translation> translations,
                                                      QString characteristics) {
    // The order of arguments matters: logo and cover have the same type, so swapping them would
    // still compile.
    return _repository.updateRestaurant(std::move(restaurant), std::move(cuisineIds),
                                        std::move(logo), std::move(cover), std::move(translations),
                                        std::move(characteristics));
}

QCoro::Task<bool> RestaurantService::updateOrderOptions(Json body) {
    // As with updateMultiSaborProduct, the caller supplies the complete body.
    return _repository.updateOrderOptions(std::move(body));
}

QCoro::Task<bool> RestaurantService::updateAnnouncement(int status, QString message) {
    return _repository.updateAnnouncement(status, std::move(message));
}

QCoro::Task<std::optional<qint64>> RestaurantService::addSchedule(Schedules schedule) {
    // The new id comes back through the task, and the caller needs it for a later deleteSchedule.
    return _repository.addSchedule(std::move(schedule));
}

QCoro::Task<bool> RestaurantService::deleteSchedule(qint64 id) {
    return _repository.deleteSchedule(id);
}

QCoro::Task<std::optional<CuisineModel>> RestaurantService::getCuisineList() {
    return _repository.getCuisineList();
}

QCoro::Task<std::optional<QStringList>> RestaurantService::getCharacteristicSuggestionList() {
    // An empty optional means the request failed, while an empty list means there is nothing to
    // suggest; callers should keep the two apart.
    return _repository.getCharacteristicSuggestionList();
}

QCoro::Task<std::optional<QList<ReviewModel>>> RestaurantService::getProductReviewList(
    qint64 productId) {
    return _repository.getProductReviewList(productId);
}

QCoro::Task<std::optional<QList<ReviewModel>>> RestaurantService::getRestaurantReviewList(
    qint64 restaurantId, QString search) {
    // The search text is passed on as typed, since the repository encodes it for the query.
    return _repository.getRestaurantReviewList(restaurantId, std::move(search));
}

QCoro::Task<bool> RestaurantService::updateReply(qint64 reviewId, QString reply) {
    return _repository.updateReply(reviewId, std::move(reply));
}
