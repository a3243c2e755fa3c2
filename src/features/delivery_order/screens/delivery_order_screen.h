#pragma once

#include <QWidget>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "features/pos/domain/models/cart_model.h"

class AddonGroupController;
class CatalogueProductList;
class CategoryController;
class FlavorGroupController;
class PosController;
class ProfileController;
class QLabel;
class QPushButton;
class QToolButton;
class RestaurantController;

// What the delivery order screen works with, built in its routes.
struct DeliveryOrderScreenDeps final {
    PosController* pos = nullptr;
    RestaurantController* restaurant = nullptr;
    ProfileController* profile = nullptr;
    CategoryController* categories = nullptr;
    AddonGroupController* addonGroups = nullptr;
    FlavorGroupController* flavorGroups = nullptr;
};

// The counter's entry of a new delivery or take-away order: the whole menu filtered by category,
// sub-category and search, products put into the POS cart directly, through the options sheet or
// the multi-flavour picker, and the review sheet that leads on to the customer.
class DeliveryOrderScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DeliveryOrderScreen)

public:
    explicit DeliveryOrderScreen(DeliveryOrderScreenDeps deps, QWidget* parent = nullptr);
    ~DeliveryOrderScreen() override;

    CatalogueProductList* products() const { return _products; }
    // The review sheet, or the empty-cart refusal.
    void showDeliveryReviewSheet();
    // The review sheet's edit action: the line at the position in its sheet or picker.
    void editLine(int index);
    void showProductDetailSheet(const Product& product,
                                std::optional<int> editingIndex = std::nullopt,
                                const std::optional<CartModel>& existingCart = std::nullopt);
    void showMultiSaborPickerSheet(const Product& product,
                                   std::optional<int> editingIndex = std::nullopt,
                                   const std::optional<CartModel>& existingCart = std::nullopt);
    // Whether the screen may close: asks when the cart holds lines.
    QCoro::Task<bool> onWillPop();
    // What the review sheet's continue button does once it has closed.
    void setContinueAction(std::function<void()> action) { _continue = std::move(action); }

private:
    QWidget* _appBar();
    void _onProductTap(const Product& product, bool viaAddButton);
    void _cartChanged();

    DeliveryOrderScreenDeps _deps;
    CatalogueProductList* _products = nullptr;
    QToolButton* _cartButton = nullptr;
    QLabel* _cartBadge = nullptr;
    QPushButton* _continueBar = nullptr;
    std::function<void()> _continue;
};
