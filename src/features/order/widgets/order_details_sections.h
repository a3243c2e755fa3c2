#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

#include "features/order/helpers/order_details_rules.h"
#include "features/subscription/domain/models/subscription_model.h"

class QWidget;
struct ConfigModel;

// Everything one repaint of the order details screen shows, read once from the controllers.
struct OrderDetailsView final {
    OrderModel order;
    QList<OrderDetailsModel> lines;
    std::optional<SubscriptionModel> subscription;
    OrderDetailsConditions conditions;
    OrderMoneySummary money;
    // May be null: no configuration fetched yet.
    const ConfigModel* config = nullptr;
    QDateTime now;
    // The restaurant's "30-40".
    std::optional<QString> restaurantDeliveryTime;
    QList<OrderTableInfo> tables;
    int windowWidth = 0;
};

// What the blocks' controls ask the screen to do.
struct OrderDetailsCallbacks final {
    std::function<void()> directions;
    std::function<void()> chatWithCustomer;
    std::function<void()> chatWithDeliveryMan;
    std::function<void()> callDeliveryMan;
    std::function<void()> assignDeliveryMan;
    std::function<void(QString imageAddress)> openImage;
};

// The blocks of the order details screen's scrolling column, top to bottom. Each answers a new
// widget, or null when the block is not shown for this order.
namespace OrderDetailsSections {

QWidget* topBlock(const OrderDetailsView& view, QWidget* parent);
QWidget* orderCard(const OrderDetailsView& view, QWidget* parent);
QWidget* itemsCard(const OrderDetailsView& view, QWidget* parent);
QWidget* customerCard(const OrderDetailsView& view, const OrderDetailsCallbacks& callbacks,
                      QWidget* parent);
QWidget* deliveryManCard(const OrderDetailsView& view, const OrderDetailsCallbacks& callbacks,
                         QWidget* parent);
QWidget* paymentCard(const OrderDetailsView& view, QWidget* parent);

}  // namespace OrderDetailsSections
