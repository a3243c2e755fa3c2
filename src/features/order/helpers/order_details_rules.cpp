/*
 * Derives what the order details screen shows from the order, its lines, the configuration and the
 * current time passed in. conditions produces the flags that the action rules build on, and the
 * other methods work out amounts, the block above the card, table labels and display texts.
 * Nothing is stored, so a repaint simply asks again. Missing optional values mostly become 0 or an
 * empty text, and unreadable dates are caught here instead of reaching the caller.
 */
#include "features/order/helpers/order_details_rules.h"

#include "common/models/config_model.h"
#include "helper/responsive_helper.h"
#include "helper/text/date_converter_helper.h"
#include "util/messages.h"

namespace {

// Returns null when there are fewer than two payments. The pointer leads into the order's own
// list, so it must not outlive the order or a change to that list.
const Payments* secondPayment(const OrderModel& order) {
    if (!order.payments || order.payments->size() < 2) return nullptr;
    return &order.payments->at(1);
}

// The statuses after which an order is no longer worked on at the table or on its way.
bool detailsClosedStatus(const std::optional<OrderStatusValue>& status) {
    return isOneOf(status, {OrderStatus::delivered, OrderStatus::failed, OrderStatus::canceled,
                            OrderStatus::refunded, OrderStatus::refundRequestCanceled});
}

// Turns both a missing and an unreadable date into nullopt, so callers have one case to test. Only
// DateFormatError is caught; other exceptions pass through.
std::optional<QDateTime> detailsDate(const std::optional<QString>& text) {
    if (!text) return std::nullopt;
    try {
        return DateConverter::dateTimeStringToDate(*text);
    } catch (const DateFormatError&) {
        return std::nullopt;
    }
}

}  // namespace

OrderDetailsConditions OrderDetailsRules::conditions(const std::optional<OrderModel>& order,
                                                     const ConfigModel* config,
                                                     const OrderDetailsInputs& inputs) {
    OrderDetailsConditions c;
    if (!order) return c;
    const std::optional<OrderStatusValue>& status = order->orderStatus;
    const std::optional<OrderTypeValue>& type = order->orderType;
    const bool takeAway = type == OrderType::takeAway;

    c.selfDelivery = inputs.selfDelivery;
    // Only the value "deliveryman" takes the confirmation away from the restaurant, so a null
    // config leaves this true.
    c.restaurantConfirms =
        !(config && config->orderConfirmationModel == QLatin1String("deliveryman"));
    // Must accept the same states as OrderDetailsActionRules::slideLabel. A state added only here
    // yields no label and so no slide; one added only there is never reached through actionArea.
    c.stepAvailable =
        (status == OrderStatus::pending && (takeAway || c.restaurantConfirms || c.selfDelivery)) ||
        isOneOf(status, {OrderStatus::confirmed, OrderStatus::processing}) ||
        (status == OrderStatus::accepted && order->confirmed.has_value()) ||
        (status == OrderStatus::handover && (c.selfDelivery || takeAway));
    c.photoStep = inputs.deliveryPhotoPanelOpen && config && config->dmPictureUploadStatus;
    c.courierAssignable =
        !takeAway && isOneOf(status, {OrderStatus::pending, OrderStatus::confirmed,
                                      OrderStatus::processing, OrderStatus::accepted});
    // An assigned courier shows at any status. Without one, the row appears only while the
    // restaurant's own delivery can still assign somebody, so a handover order with no courier
    // hides it.
    c.showCourier = order->deliveryMan.has_value() || (c.selfDelivery && c.courierAssignable);
    c.showProof =
        status == OrderStatus::delivered && order->orderProof && !order->orderProof->isEmpty();
    c.isSubscription = order->subscriptionId.has_value() && inputs.hasSubscriptionModel;
    c.editable = isOneOf(type, {OrderType::delivery, OrderType::takeAway}) &&
                 isOneOf(status, {OrderStatus::pending, OrderStatus::accepted,
                                  OrderStatus::confirmed, OrderStatus::processing});
    // Lists the statuses that forbid cancelling, unlike editable, which lists those that allow
    // editing. A new status is therefore cancellable until it is added here; handover and pickedUp
    // are cancellable too.
    c.cancellable =
        !isOneOf(status, {OrderStatus::delivered, OrderStatus::finalized, OrderStatus::canceled,
                          OrderStatus::refunded, OrderStatus::failed});
    return c;
}

bool OrderDetailsRules::isCashOnDelivery(const OrderModel& order) {
    if (order.paymentMethod == QLatin1String("cash_on_delivery")) return true;
    if (order.paymentMethod != QLatin1String("partial_payment")) return false;
    const Payments* second = secondPayment(order);
    return second && second->paymentMethod == QLatin1String("cash_on_delivery");
}

double OrderDetailsRules::amountToCollect(const OrderModel& order) {
    // With parts of 30 and 20 the result is 20, whatever the order amount says. The method of the
    // second part is not checked here; isCashOnDelivery does that.
    if (order.paymentMethod == QLatin1String("partial_payment")) {
        const Payments* second = secondPayment(order);
        return second ? second->amount.value_or(0) : 0;
    }
    return order.orderAmount.value_or(0);
}

OrderMoneySummary OrderDetailsRules::moneySummary(
    const std::optional<OrderModel>& order, const std::optional<QList<OrderDetailsModel>>& lines) {
    OrderMoneySummary m;
    if (!order || !lines) return m;
    for (const OrderDetailsModel& line : *lines) {
        // Two items at 20 with one add-on at 3 give itemsPrice 40 and addOnsPrice 3: the add-on
        // counts by its own quantity, not multiplied by the line's.
        m.itemsPrice += line.price.value_or(0) * double(line.quantity.value_or(0));
        if (!line.addOns) continue;
        for (const AddOn& addOn : *line.addOns)
            m.addOnsPrice += addOn.price.value_or(0) * double(addOn.quantity);
    }
    m.subtotal = m.itemsPrice + m.addOnsPrice;
    m.restaurantDiscount = order->restaurantDiscountAmount.value_or(0);
    m.couponDiscount = order->couponDiscountAmount.value_or(0);
    m.referralDiscount = order->refBonusAmount.value_or(0);
    m.tax = order->totalTaxAmount.value_or(0);
    m.taxIncluded = order->taxStatus;
    const bool delivery = order->orderType == OrderType::delivery;
    m.deliveryManTips = delivery ? order->dmTips.value_or(0) : 0;
    m.deliveryFee = delivery ? order->deliveryCharge.value_or(0) : 0;
    m.extraPackaging = order->extraPackagingAmount.value_or(0);
    m.additionalCharge = order->additionalCharge;
    // Tax already included in the prices is still reported in m.tax but not added again. A
    // subtotal of 43, discount 3, tax 4 and delivery fee 5 make 49, or 45 when the tax is
    // included.
    m.total = m.subtotal - m.restaurantDiscount + (m.taxIncluded ? 0 : m.tax) + m.deliveryFee -
              m.couponDiscount + m.deliveryManTips + m.additionalCharge + m.extraPackaging -
              m.referralDiscount;
    return m;
}

OrderDetailsTopBlock OrderDetailsRules::topBlock(const OrderModel& order, const QDateTime& now) {
    if (detailsClosedStatus(order.orderStatus)) return OrderDetailsTopBlock::none;
    // Comes before the schedule test, so a counter order never gets an estimate, even when its
    // scheduled time has passed.
    if (order.orderType == OrderType::pos) return OrderDetailsTopBlock::table;
    const std::optional<QDateTime> scheduled = detailsDate(order.scheduleAt);
    if (scheduled && *scheduled < now) return OrderDetailsTopBlock::estimate;
    return OrderDetailsTopBlock::none;
}

std::optional<QString> OrderDetailsRules::deliveryEstimate(
    const OrderModel& order, const std::optional<QString>& deliveryTime, const QDateTime& now) {
    // Reusing topBlock keeps the text and the block in agreement: no range is produced unless the
    // estimate block is the one shown.
    if (topBlock(order, now) != OrderDetailsTopBlock::estimate) return std::nullopt;
    const std::optional<QDateTime> scheduled = detailsDate(order.scheduleAt);
    if (!scheduled) return std::nullopt;
    qint64 minutes = order.processingTime.value_or(0);
    // The restaurant's time is only a fallback: a processing time of 0 is still a value and wins.
    // From "30-40" the part before the dash gives 30; if that is not a number, minutes stays 0.
    if (!order.processingTime && deliveryTime && !deliveryTime->isEmpty()) {
        bool ok = false;
        const int lower = deliveryTime->section(QLatin1Char('-'), 0, 0).trimmed().toInt(&ok);
        if (ok) minutes = lower;
    }
    // Whole minutes, cut towards zero, as the date helper counts them.
    const qint64 m = now.msecsTo(scheduled->addSecs(minutes * 60)) / 60000;
    // Also catches overdue orders, where m is negative, so the range never shows numbers below
    // zero.
    if (m < 5) return QStringLiteral("1 - 5");
    return QString::number(m - 5) + QStringLiteral(" - ") + QString::number(m);
}

OrderTableBlock OrderDetailsRules::tableBlock(const OrderModel& order,
                                              const QList<OrderTableInfo>& tables) {
    const QString mesa = QStringLiteral("Mesa ");
    OrderTableBlock block;
    block.title =
        mesa + (order.tableNumber ? QString::number(*order.tableNumber) : QStringLiteral("?"));
    if (!order.tableNumber) return block;
    const OrderTableInfo* table = nullptr;
    // The loop does not stop at a match, so if two tables share a number the last one is used.
    for (const OrderTableInfo& t : tables)
        if (t.number == *order.tableNumber) table = &t;
    if (!table) return block;
    // Grouped tables are stored by id but labelled by number: id 12 belonging to table 7 reads
    // "Mesa 7".
    for (qint64 id : table->groupedTableIds) {
        std::optional<qint64> number;
        for (const OrderTableInfo& t : tables)
            if (t.id == id) number = t.number;
        block.groupedLabels.append(mesa + QString::number(number.value_or(id)));
    }
    return block;
}

int OrderDetailsRules::proofPhotosPerRow(double windowWidth) {
    return ResponsiveHelper::isTab(windowWidth) ? 5 : 3;
}

OrderStatusDot OrderDetailsRules::statusDot(const std::optional<OrderStatusValue>& status) {
    if (isOneOf(status,
                {OrderStatus::failed, OrderStatus::canceled, OrderStatus::refundRequestCanceled}))
        return OrderStatusDot::red;
    if (status == OrderStatus::refundRequested) return OrderStatusDot::yellow;
    // Every status not named above ends green, refunded included.
    return OrderStatusDot::green;
}

QString OrderDetailsRules::statusText(const OrderModel& order) {
    if (order.orderStatus == OrderStatus::delivered) {
        QString date;
        if (order.delivered) {
            try {
                date = DateConverter::dateTimeStringToDateTime(*order.delivered);
            } catch (const DateFormatError&) {
                // An unreadable time is no time: the text stops after the blank.
            }
        }
        return Messages::text(QStringLiteral("delivered_at")) + QLatin1Char(' ') + date;
    }
    // The status's backend text serves as the key for the language table.
    return Messages::text(backendTextOf(order.orderStatus).value_or(QString()));
}

QString OrderDetailsRules::addressDetails(const DeliveryAddress& address) {
    const QString road = address.road.value_or(QString());
    const QString house = address.house.value_or(QString());
    const QString floor = address.floor.value_or(QString());
    const QString separator = QStringLiteral(": ");
    QString text;
    // Each separator looks only at the next field: a comma if it is filled, else a blank. A road
    // and floor without a house are thus joined by a blank, and a road alone ends in one.
    if (!road.isEmpty())
        text += Messages::text(QStringLiteral("street_number")) + separator + road +
                (house.isEmpty() ? QStringLiteral(" ") : QStringLiteral(", "));
    if (!house.isEmpty())
        text += Messages::text(QStringLiteral("house")) + separator + house +
                (floor.isEmpty() ? QStringLiteral(" ") : QStringLiteral(", "));
    if (!floor.isEmpty()) text += Messages::text(QStringLiteral("floor")) + separator + floor;
    return text;
}

QString OrderDetailsRules::addOnText(const OrderDetailsModel& line) {
    QStringList parts;
    if (line.addOns) {
        for (const AddOn& addOn : *line.addOns)
            parts.append(addOn.name.value_or(QString()) + QStringLiteral(" (") +
                         QString::number(addOn.quantity) + QLatin1Char(')'));
    }
    return parts.join(QStringLiteral(",  "));
}

QString OrderDetailsRules::variationText(const OrderDetailsModel& line) {
    // The newer form wins whenever it has an entry; the old one is read only when this list is
    // empty. A variation without values still appears, as its name with empty brackets.
    if (!line.variation.isEmpty()) {
        QStringList parts;
        for (const Variation& v : line.variation) {
            QStringList labels;
            if (v.variationValues)
                for (const VariationOption& value : *v.variationValues)
                    labels.append(value.label.value_or(QString()));
            parts.append(v.name.value_or(QString()) + QStringLiteral(" (") +
                         labels.join(QStringLiteral(", ")) + QLatin1Char(')'));
        }
        return parts.join(QStringLiteral(", "));
    }
    if (!line.oldVariation.isEmpty()) return line.oldVariation.first().type.value_or(QString());
    return {};
}
