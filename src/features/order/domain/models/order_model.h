#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "features/customer/domain/models/customer_model.h"
#include "features/deliveryman/domain/models/delivery_man.h"
#include "features/order/domain/models/order_status.h"
#include "features/order/domain/models/order_type.h"
#include "util/json_fwd.h"
#include "util/payment_order_view.h"

// Where a delivery goes.
struct DeliveryAddress final {
    std::optional<QString> contactPersonName;
    std::optional<QString> contactPersonNumber;
    std::optional<QString> addressType;
    std::optional<QString> address;
    std::optional<QString> longitude;
    std::optional<QString> latitude;
    std::optional<QString> road;
    std::optional<QString> house;
    std::optional<QString> floor;

    static DeliveryAddress fromJson(const Json& json);
    Json toJson() const;
    bool operator==(const DeliveryAddress&) const = default;
};

// One part of a split payment.
struct Payments final {
    std::optional<qint64> id;
    std::optional<qint64> orderId;
    std::optional<double> amount;
    std::optional<QString> paymentStatus;
    std::optional<QString> paymentMethod;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;

    static Payments fromJson(const Json& json);
    Json toJson() const;
    bool operator==(const Payments&) const = default;
};

// One field the customer filled in for an offline payment.
struct OfflinePaymentField final {
    std::optional<QString> userInput;
    std::optional<QString> userData;
    bool operator==(const OfflinePaymentField&) const = default;
};

// How an order is paid offline. Never written back.
struct OfflinePaymentModel final {
    std::optional<QString> methodId;
    std::optional<QString> methodName;
    std::optional<QList<OfflinePaymentField>> input;

    // The change-for amount: the first "troco_para" field that holds something.
    std::optional<QString> inputValue() const;

    static OfflinePaymentModel fromJson(const Json& json);
    bool operator==(const OfflinePaymentModel&) const = default;
};

// An order as the back end sends it. Every field is optional; a record made with only an id is
// filled by fetching the order.
struct OrderModel final {
    std::optional<qint64> id;
    std::optional<double> orderAmount;
    std::optional<double> couponDiscountAmount;
    std::optional<QString> couponDiscountTitle;
    std::optional<QString> paymentStatus;
    std::optional<OrderStatusValue> orderStatus;
    std::optional<double> totalTaxAmount;
    std::optional<QString> paymentMethod;
    std::optional<QString> paymentMethodLabel;
    // The change handed back on a cash payment.
    std::optional<double> troco;
    std::optional<QString> orderNote;
    std::optional<OrderTypeValue> orderType;
    std::optional<bool> eatIn;
    std::optional<QString> createdVia;
    std::optional<QString> ifoodDisplayId;
    std::optional<QString> ifoodPickupCode;
    std::optional<qint64> tableNumber;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<double> deliveryCharge;
    std::optional<QString> matchedNeighborhood;
    std::optional<QString> scheduleAt;
    std::optional<QString> otp;
    std::optional<QString> pending;
    std::optional<QString> accepted;
    std::optional<QString> confirmed;
    std::optional<QString> processing;
    std::optional<QString> handover;
    std::optional<QString> pickedUp;
    std::optional<QString> delivered;
    std::optional<QString> finalized;
    std::optional<QString> canceled;
    std::optional<QString> refundRequested;
    std::optional<QString> refunded;
    std::optional<DeliveryAddress> deliveryAddress;
    std::optional<qint64> scheduled;
    std::optional<double> restaurantDiscountAmount;
    std::optional<QString> restaurantName;
    std::optional<QString> restaurantAddress;
    std::optional<QString> restaurantPhone;
    std::optional<QString> restaurantLat;
    std::optional<QString> restaurantLng;
    std::optional<QString> restaurantLogo;
    std::optional<qint64> foodCampaign;
    std::optional<qint64> detailsCount;
    std::optional<Customer> customer;
    std::optional<double> dmTips;
    std::optional<qint64> processingTime;
    std::optional<DeliveryMan> deliveryMan;
    // The prices include the tax.
    bool taxStatus = false;
    std::optional<bool> cutlery;
    std::optional<qint64> subscriptionId;
    std::optional<QString> unavailableItemNote;
    std::optional<QString> deliveryInstruction;
    double additionalCharge = 0;
    std::optional<QStringList> orderProof;
    std::optional<QList<Payments>> payments;
    std::optional<bool> isGuest;
    std::optional<double> extraPackagingAmount;
    std::optional<double> refBonusAmount;
    std::optional<OfflinePaymentModel> offlinePayment;

    // Throws JsonReadError when a value has another JSON type than its key allows.
    static OrderModel fromJson(const Json& json);
    // A record that holds only its id.
    static OrderModel withId(qint64 id);
    // Never writes payment_method_label, troco, delivery_man, tax_status and offline_payment.
    Json toJson() const;

    // "pos" with a table number: served at a table.
    bool isTableOrder() const;
    // The fields the payment-method resolution reads.
    PaymentOrderView paymentView() const;

    bool operator==(const OrderModel&) const = default;
};
