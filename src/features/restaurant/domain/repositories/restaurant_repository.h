/*
 * Declares the network-backed implementation of the restaurant repository interface, which reaches
 * the server through a borrowed ApiClient. Typed operations each send their own request, and the
 * generic JSON operations are built on top of them, so a change to a typed one also shows in its
 * generic counterpart.
 */
#pragma once

#include "features/restaurant/domain/repositories/restaurant_repository_interface.h"

// A forward declaration is enough, since only a reference to the client is held here.
class ApiClient;

// Arguments with content, such as texts, lists and models, are taken by value in the typed
// operations: each is a coroutine, and its frame must own them until the answer arrives.
class RestaurantRepository final : public RestaurantRepositoryInterface {
public:
    // The client is borrowed and must outlive the repository and its pending tasks.
    explicit RestaurantRepository(ApiClient& apiClient);

    QCoro::Task<std::optional<ProductModel>> getProductList(QString offset, QString type,
                                                            int limit) override;
    QCoro::Task<std::optional<Product>> getProductDetails(qint64 id) override;
    QCoro::Task<std::optional<Product>> getByBarcode(QString code) override;
    // With isAdd false, the id returned is the one the product came with, not one read from the
    // answer.
    QCoro::Task<std::optional<qint64>> addProduct(Product product, std::optional<QString> image,
                                                  bool isAdd, QString tags,
                                                  QList<qint64> removedVariationIds,
                                                  QList<qint64> removedOptionIds) override;
    QCoro::Task<bool> deleteProduct(qint64 id) override;
    QCoro::Task<bool> updateProductStatus(qint64 id, int status) override;
    QCoro::Task<bool> updateRecommendedProductStatus(qint64 id, int status) override;
    QCoro::Task<bool> addMultiSaborProduct(int slot) override;
    QCoro::Task<bool> updateMultiSaborProduct(Json body) override;
    QCoro::Task<bool> updateCatalogVisibility(QList<qint64> productIds) override;

    QCoro::Task<bool> updateRestaurant(Restaurant restaurant, QStringList cuisineIds,
                                       std::optional<QString> logo, std::optional<QString> cover,
                                       QList<Translation> translations,
                                       QString characteristics) override;
    QCoro::Task<bool> updateOrderOptions(Json body) override;
    QCoro::Task<bool> updateAnnouncement(int status, QString message) override;
    QCoro::Task<std::optional<qint64>> addSchedule(Schedules schedule) override;
    QCoro::Task<bool> deleteSchedule(qint64 id) override;
    QCoro::Task<std::optional<CuisineModel>> getCuisineList() override;
    QCoro::Task<std::optional<QStringList>> getCharacteristicSuggestionList() override;
    QCoro::Task<std::optional<QList<ReviewModel>>> getProductReviewList(qint64 productId) override;
    QCoro::Task<std::optional<QList<ReviewModel>>> getRestaurantReviewList(qint64 restaurantId,
                                                                           QString search) override;
    QCoro::Task<bool> updateReply(qint64 reviewId, QString reply) override;

    // The generic face of the same requests.
    QCoro::Task<Json> get(const QString& id) override;
    // Answers a JSON true or false.
    QCoro::Task<Json> deleteItem(qint64 id) override;
    // The offset has no effect on the result. The default applies only to calls made through this
    // class, as default arguments follow the static type.
    QCoro::Task<Json> getList(std::optional<int> offset = std::nullopt) override;

private:
    // The awaiting half of get: it takes the parsed id by value, so no reference is held across
    // the wait.
    QCoro::Task<Json> detailsAsJson(std::optional<qint64> id);

    ApiClient& _apiClient;
};
