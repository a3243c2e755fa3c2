#pragma once

#include <QList>

#include <optional>

#include <qcoro/qcorotask.h>

#include "common/controller.h"
#include "features/restaurant/controllers/product_actions_interface.h"
#include "features/restaurant/domain/models/product.h"
#include "features/restaurant/domain/models/review_model.h"

class RestaurantController;
class RestaurantServiceInterface;

// The commands on one product of the catalogue: its details for the form, the availability and
// recommendation switches, deletion, the multi-flavour products and the product's reviews. They
// run behind the catalogue's loading flag and reload the catalogue where they change it.
class ProductCommandController final : public Controller, public ProductActionsInterface {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProductCommandController)

public:
    ProductCommandController(RestaurantServiceInterface& service, RestaurantController& catalogue,
                             QObject* parent = nullptr);
    ~ProductCommandController() override;

    // The availability and recommendation of the product shown with the switches.
    bool isAvailable() const { return _isAvailable; }
    bool isRecommended() const { return _isRecommended; }
    // The product getProductDetails loaded last.
    const std::optional<Product>& product() const { return _product; }
    const std::optional<QList<ReviewModel>>& productReviewList() const {
        return _productReviewList;
    }

    // Set by the screens that show the switches, before they call; no rebuild.
    void setIsAvailable(bool value) { _isAvailable = value; }
    void setIsRecommended(bool value) { _isRecommended = value; }

    QCoro::Task<std::optional<Product>> getProductDetails(qint64 id) override;
    // Send the opposite of isAvailable (isRecommended) for the product; on success flip it and
    // reload page "1".
    QCoro::Task<> toggleAvailable(qint64 id);
    QCoro::Task<> toggleRecommendedProduct(qint64 id);
    QCoro::Task<> deleteProduct(qint64 id) override;

    // Multi-flavour products: 2, 3 or 4 flavours.
    QCoro::Task<bool> createMultiSaborProduct(int slot);
    QCoro::Task<> deleteMultiSaborProduct(qint64 id);
    QCoro::Task<bool> updateMultiSaborProductConfig(std::optional<qint64> flavorGroupId, qint64 id,
                                                    QString pricingRule,
                                                    QList<qint64> subcategoryIds);

    QCoro::Task<> getProductReviewList(qint64 productId);

private:
    RestaurantServiceInterface& _service;
    RestaurantController& _catalogue;

    bool _isAvailable = true;
    bool _isRecommended = true;
    std::optional<Product> _product;
    std::optional<QList<ReviewModel>> _productReviewList;
    // The details page moves on to another product while a review load runs; only the newest
    // load may fill the list.
    quint64 _productReviewLoads = 0;
};
