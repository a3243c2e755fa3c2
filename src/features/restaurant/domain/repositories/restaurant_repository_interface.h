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
#include "interface/repository_interface.h"
#include "util/json_fwd.h"

// The catalogue's and the store settings' requests. A failed answer is a false flag or no result;
// an answer that does not read as its record throws JsonReadError to the caller. Of the generic
// operations, get is the product details, deleteItem the product deletion and getList the cuisine
// list, each answering the record's JSON (null on failure); add and update are not served.
class RestaurantRepositoryInterface : public RepositoryInterface {
public:
    ~RestaurantRepositoryInterface() override = default;

    // offset: the page number counted from 1, as text; type "all", "veg" or "non_veg".
    virtual QCoro::Task<std::optional<ProductModel>> getProductList(QString offset, QString type,
                                                                    int limit) = 0;
    virtual QCoro::Task<std::optional<Product>> getProductDetails(qint64 id) = 0;
    // Silent: a code the server does not know shows no message.
    virtual QCoro::Task<std::optional<Product>> getByBarcode(QString code) = 0;
    // The saved product's id; -1 after a store whose answer names none; nothing on failure.
    virtual QCoro::Task<std::optional<qint64>> addProduct(Product product,
                                                          std::optional<QString> image, bool isAdd,
                                                          QString tags,
                                                          QList<qint64> removedVariationIds,
                                                          QList<qint64> removedOptionIds) = 0;
    virtual QCoro::Task<bool> deleteProduct(qint64 id) = 0;
    // status 1 puts the product on sale, 0 takes it off.
    virtual QCoro::Task<bool> updateProductStatus(qint64 id, int status) = 0;
    virtual QCoro::Task<bool> updateRecommendedProductStatus(qint64 id, int status) = 0;
    // slot: 2, 3 or 4 flavours.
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
    // The new period's id; nothing when the answer names no readable one.
    virtual QCoro::Task<std::optional<qint64>> addSchedule(Schedules schedule) = 0;
    virtual QCoro::Task<bool> deleteSchedule(qint64 id) = 0;
    virtual QCoro::Task<std::optional<CuisineModel>> getCuisineList() = 0;
    virtual QCoro::Task<std::optional<QStringList>> getCharacteristicSuggestionList() = 0;
    virtual QCoro::Task<std::optional<QList<ReviewModel>>> getProductReviewList(
        qint64 productId) = 0;
    virtual QCoro::Task<std::optional<QList<ReviewModel>>> getRestaurantReviewList(
        qint64 restaurantId, QString search) = 0;
    virtual QCoro::Task<bool> updateReply(qint64 reviewId, QString reply) = 0;
};
