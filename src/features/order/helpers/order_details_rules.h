#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "features/order/domain/models/order_details_model.h"
#include "features/order/domain/models/order_model.h"

struct ConfigModel;

// What the order details screen decides from the selected order on every repaint. Everything is
// false while there is no order.
struct OrderDetailsConditions final {
    bool selfDelivery = false;
    bool restaurantConfirms = false;
    bool stepAvailable = false;
    bool photoStep = false;
    bool courierAssignable = false;
    bool showCourier = false;
    bool showProof = false;
    bool isSubscription = false;
    bool editable = false;
    bool cancellable = false;

    bool operator==(const OrderDetailsConditions&) const = default;
};

// What the conditions are worked out from, besides the order.
struct OrderDetailsInputs final {
    // The profile is loaded and its first restaurant delivers with its own staff.
    bool selfDelivery = false;
    // The controller holds the recurring schedule that came with the lines.
    bool hasSubscriptionModel = false;
    bool deliveryPhotoPanelOpen = false;
};

// The money of the payment card. All 0 until the order and its lines are there; nothing is rounded.
struct OrderMoneySummary final {
    double itemsPrice = 0;
    double addOnsPrice = 0;
    double subtotal = 0;
    double restaurantDiscount = 0;
    double couponDiscount = 0;
    double referralDiscount = 0;
    double tax = 0;
    bool taxIncluded = false;
    double deliveryManTips = 0;
    double deliveryFee = 0;
    double extraPackaging = 0;
    double additionalCharge = 0;
    double total = 0;

    bool operator==(const OrderMoneySummary&) const = default;
};

// What stands above the order card.
enum class OrderDetailsTopBlock { none, table, estimate };

// A dine-in table as the table block reads it.
struct OrderTableInfo final {
    qint64 id = 0;
    qint64 number = 0;
    // The tables grouped under this one; empty when it leads no group.
    QList<qint64> groupedTableIds;
};

// The table block's texts: "Mesa 5" and, for a group, one label per grouped table.
struct OrderTableBlock final {
    QString title;
    QStringList groupedLabels;

    bool operator==(const OrderTableBlock&) const = default;
};

enum class OrderStatusDot { green, yellow, red };

class OrderDetailsRules final {
public:
    OrderDetailsRules() = delete;

    // `config` may be null (no configuration fetched yet): its switches then read as off.
    static OrderDetailsConditions conditions(const std::optional<OrderModel>& order,
                                             const ConfigModel* config,
                                             const OrderDetailsInputs& inputs);

    // Money to collect on delivery: paid "cash_on_delivery", or a partial payment whose second
    // part is.
    static bool isCashOnDelivery(const OrderModel& order);
    // The second part of a partial payment, else the order's amount; 0 when that is missing.
    static double amountToCollect(const OrderModel& order);

    // The payment card's figures; take-away and counter orders carry no tips and no delivery fee.
    static OrderMoneySummary moneySummary(const std::optional<OrderModel>& order,
                                          const std::optional<QList<OrderDetailsModel>>& lines);

    // The table block for a "pos" order still open, the estimate for another order whose
    // scheduled moment has passed while it is still open, else nothing.
    static OrderDetailsTopBlock topBlock(const OrderModel& order, const QDateTime& now);
    // The minutes range of the estimate ("7 - 12", "1 - 5"); none when the order has no past
    // `schedule_at` or one of its dates cannot be read. `deliveryTime` is the restaurant's
    // "30-40", used when the order has no processing time.
    static std::optional<QString> deliveryEstimate(const OrderModel& order,
                                                   const std::optional<QString>& deliveryTime,
                                                   const QDateTime& now);
    // `tables`: the dine-in floor; an id that no table has shows as the id.
    static OrderTableBlock tableBlock(const OrderModel& order, const QList<OrderTableInfo>& tables);

    // Proof photos to a row: 5 on a tablet-wide window (650 to below 1300), else 3.
    static int proofPhotosPerRow(double windowWidth);

    static OrderStatusDot statusDot(const std::optional<OrderStatusValue>& status);
    // "Entregue em" and the delivery date for a delivered order, else the status through the
    // language table.
    static QString statusText(const OrderModel& order);
    // The small grey line under the address: street, house and floor, the ones that are filled.
    static QString addressDetails(const DeliveryAddress& address);

    // "Bacon (1),  Queijo (2)".
    static QString addOnText(const OrderDetailsModel& line);
    // "Tamanho (Grande), Borda (Catupiry, Cheddar)", or the older form's first type.
    static QString variationText(const OrderDetailsModel& line);
};
