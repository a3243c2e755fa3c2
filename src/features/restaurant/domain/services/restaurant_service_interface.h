/*
 * Abstract contract between the product and store-settings controllers and whatever carries out
 * their requests. Its operations are pure virtual and return a QCoro task, so a caller awaits the
 * result instead of blocking. Operations that fetch or create something answer with an optional,
 * while plain commands answer with a bool, so a caller tests the result before using it. Arguments
 * are taken by value: an implementation written as a coroutine then keeps its own copies across
 * each suspension, whatever happens to the caller's variables.
 */
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include <qcoro/qcorotask.h>

#include "common/models/translation.h"
#include "features/profile/domain/models/restaurant.h"
#include "features/profile/domain/models/schedules.h"
#include "features/restaurant/domain/models/cuisine_model.h"
#include "features/restaurant/domain/models/product.h"
#include "features/restaurant/domain/models/product_model.h"
#include "features/restaurant/domain/models/review_model.h"
#include "util/json_fwd.h"

// The catalogue's and the store settings' operations as their controllers use them (the product
// list, the product commands, the product form and the store settings); results and failures
// are those of RestaurantRepositoryInterface.
class RestaurantServiceInterface {
public:
    // Virtual because the registration holds the implementation behind this interface, and
    // deletion through a base pointer needs it.
    virtual ~RestaurantServiceInterface() = default;

    // The offset travels as text while the limit is a number; the two are not interchangeable at a
    // call site.
    virtual QCoro::Task<std::optional<ProductModel>> getProductList(QString offset, QString type,
                                                                    int limit) = 0;
    virtual QCoro::Task<std::optional<Product>> getProductDetails(qint64 id) = 0;
    virtual QCoro::Task<std::optional<Product>> getProductByBarcode(QString code) = 0;
    // The answer is an id rather than a bool, so test has_value() and not the number. An absent
    // image is a different argument from an empty string.
    virtual QCoro::Task<std::optional<qint64>> addProduct(Product product,
                                                          std::optional<QString> image, bool isAdd,
                                                          QString tags,
                                                          QList<qint64> removedVariationIds,
                                                          QList<qint64> removedOptionIds) = 0;
    virtual QCoro::Task<bool> deleteProduct(qint64 id) = 0;
    virtual QCoro::Task<bool> updateProductStatus(qint64 id, int status) = 0;
    virtual QCoro::Task<bool> updateRecommendedProductStatus(qint64 id, int status) = 0;
    virtual QCoro::Task<bool> addMultiSaborProduct(int slot) = 0;
    virtual QCoro::Task<bool> updateMultiSaborProduct(Json body) = 0;
    virtual QCoro::Task<bool> updateCatalogVisibility(QList<qint64> productIds) = 0;

    virtual QCoro::Task<bool> updateRestaurant(Restaurant restaurant, QStringList cuisineIds,
                                               std::optional<QString> logo,
                                               std::optional<QString> cover,
                                               QList<Translation> translations,
                                               QString characteristics) = 0;
    virtual QCoro::Task<bool> updateOrderOptions(Json body) = 0;
    virtual QCoro::Task<bool> updateAnnouncement(int status, QString message) = 0;
    // Like addProduct, answers with an id instead of a bool.
    virtual QCoro::Task<std::optional<qint64>> addSchedule(Schedules schedule) = 0;
    virtual QCoro::Task<bool> deleteSchedule(qint64 id) = 0;
    virtual QCoro::Task<std::optional<CuisineModel>> getCuisineList() = 0;
    virtual QCoro::Task<std::optional<QStringList>> getCharacteristicSuggestionList() = 0;
    // An absent list and an empty list are different answers; testing only for emptiness would
    // first need the optional to be engaged.
    virtual QCoro::Task<std::optional<QList<ReviewModel>>> getProductReviewList(
        qint64 productId) = 0;
    virtual QCoro::Task<std::optional<QList<ReviewModel>>> getRestaurantReviewList(
        qint64 restaurantId, QString search) = 0;
    virtual QCoro::Task<bool> updateReply(qint64 reviewId, QString reply) = 0;
};
