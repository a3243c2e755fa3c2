#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <memory>
#include <optional>

#include "features/crediario/domain/models/crediario_model.h"
#include "features/delivery_order/helpers/edit_item.h"
#include "features/order/domain/models/order_details_model.h"
#include "features/order/domain/models/order_model.h"
#include "util/json_fwd.h"

// What the delivery order editor holds while an order is changed: the contact, the type, the
// address and its fee, the payment label, the note and the lines. Filled once from the order;
// nothing reaches the server before the save, whose body is saveBody().
struct EditDeliveryOrderForm final {
    using ItemPtr = std::shared_ptr<EditItem>;

    QString address;
    QString name;
    QString phone;
    QString note;
    QString search;
    // The fee as its field shows it, in the Brazilian money form.
    QString feeInput = QStringLiteral("0,00");
    double deliveryFee = 0;
    std::optional<QString> matchedNeighborhood;
    // "dinheiro", "pix", "credito", "debito" or "crediario".
    QString paymentMethodLabel = QStringLiteral("dinheiro");
    // "delivery" or "take_away".
    QString orderType = QStringLiteral("delivery");
    std::optional<bool> eatIn;
    bool saveCustomerData = false;
    // The lines are shared with the loads of their products, which may end after a line left.
    QList<ItemPtr> cart;
    bool saving = false;

    // Fills the form from the order and its stored lines.
    void hydrate(const OrderModel& order, const QList<OrderDetailsModel>& lines);

    bool isDelivery() const { return orderType == QLatin1String("delivery"); }
    // "cash_on_delivery" for "dinheiro", else "digital_payment".
    QString apiPaymentMethod() const;
    // Unit price × quantity over the lines; add-ons and the fee are not counted.
    double subtotal() const;
    bool anyResolving() const;
    // Sets a fee found or picked: the fee, its neighbourhood and the field.
    void applyFee(double fee, const QString& neighborhood);
    // A fee typed in the field; the neighbourhood stays.
    void typeFee(const QString& text);
    // The minus of a line: a line of 1 leaves the order.
    void decrease(const ItemPtr& line);
    void remove(const ItemPtr& line);

    // The edit's body, keys in the order the back end reads them. The lines' notes are taken from
    // their fields first, trimmed.
    Json saveBody(const OrderModel& order);

    // The label of the order's resolved payment kind ("cash", "pix", "credit", ...).
    static QString labelForPaymentKey(const QString& key);
    // The payment labels offered, each with its text, in the drop-down's order.
    static QList<QPair<QString, QString>> paymentChoices();
    // "Nenhum entregador atribuído" without a courier.
    static QString courierText(const std::optional<DeliveryMan>& courier);
    // The default address of a house-account customer, else its first, else its own text; empty
    // when it has none.
    static QString customerAddress(const CrediarioCliente& customer);
    static QString digitsOf(const QString& text);
};
