/*
 * Converts a stored order into editable fields and those fields back into the body of the edit
 * request. hydrate() comes first and fills the form, the editor then changes it, and saveBody()
 * reads it together with the original order for the values the form does not hold. The fee is kept
 * both as a number and as field text, so the methods that set it update the two together. Cart
 * lines are shared pointers and are told apart by identity, not by content.
 */
#include "features/delivery_order/helpers/edit_delivery_order_form.h"

#include "util/json.h"
#include "util/money_input_formatter.h"
#include "util/payment_method_resolver.h"

namespace {

// An absent text becomes JSON null, so its key is still sent; an empty text stays an empty string.
Json textOrNull(const std::optional<QString>& text) {
    return text ? Json(text->toStdString()) : Json(nullptr);
}

// Only the address text, name and phone come from the form. Coordinates, road, house and floor are
// carried over from the stored address, or sent as "0" and null when the order has none.
Json deliveryAddressBody(const EditDeliveryOrderForm& form, const OrderModel& order) {
    const DeliveryAddress stored = order.deliveryAddress.value_or(DeliveryAddress());
    Json address = Json::object();
    address["address"] = form.address.trimmed().toStdString();
    address["contact_person_name"] = form.name.trimmed().toStdString();
    address["contact_person_number"] = form.phone.trimmed().toStdString();
    address["longitude"] = stored.longitude.value_or(QStringLiteral("0")).toStdString();
    address["latitude"] = stored.latitude.value_or(QStringLiteral("0")).toStdString();
    address["road"] = textOrNull(stored.road);
    address["house"] = textOrNull(stored.house);
    address["floor"] = textOrNull(stored.floor);
    return address;
}

}  // namespace

// The contact stored with the address wins over the customer's record. Presence is what is tested,
// so a stored but empty name still wins. With neither source, the field keeps the value it had.
void EditDeliveryOrderForm::hydrate(const OrderModel& order,
                                    const QList<OrderDetailsModel>& lines) {
    const std::optional<DeliveryAddress>& stored = order.deliveryAddress;
    const std::optional<Customer>& customer = order.customer;
    if (stored && stored->contactPersonName)
        name = *stored->contactPersonName;
    else if (customer && customer->fName)
        name = *customer->fName;
    if (stored && stored->contactPersonNumber)
        phone = *stored->contactPersonNumber;
    else if (customer && customer->phone)
        phone = *customer->phone;
    if (stored && stored->address) address = *stored->address;
    deliveryFee = order.deliveryCharge.value_or(0);
    feeInput = MoneyInputFormatter::format(deliveryFee);
    matchedNeighborhood = order.matchedNeighborhood;
    // An empty neighbourhood counts as none, so saveBody() sends null for it.
    if (matchedNeighborhood && matchedNeighborhood->isEmpty()) matchedNeighborhood.reset();
    note = order.orderNote.value_or(QString());
    eatIn = order.eatIn;
    // Any type other than take-away, an absent one included, is edited as a delivery.
    orderType = order.orderType && *order.orderType == OrderType::takeAway
                    ? QStringLiteral("take_away")
                    : QStringLiteral("delivery");
    paymentMethodLabel = labelForPaymentKey(PaymentMethodResolver::key(order.paymentView()));
    // Cleared first so that hydrating again replaces the lines instead of doubling them.
    cart.clear();
    for (const OrderDetailsModel& line : lines)
        cart.append(std::make_shared<EditItem>(EditItem::fromOrderLine(line)));
}

QString EditDeliveryOrderForm::apiPaymentMethod() const {
    return paymentMethodLabel == QLatin1String("dinheiro") ? QStringLiteral("cash_on_delivery")
                                                           : QStringLiteral("digital_payment");
}

// Two units at 10.00 and one at 5.50 give 25.50.
double EditDeliveryOrderForm::subtotal() const {
    double sum = 0;
    for (const ItemPtr& line : cart) sum += line->price * double(line->quantity);
    return sum;
}

// EditDeliveryOrderModel::save() refuses to run while this is true.
bool EditDeliveryOrderForm::anyResolving() const {
    for (const ItemPtr& line : cart)
        if (line->resolving) return true;
    return false;
}

void EditDeliveryOrderForm::applyFee(double fee, const QString& neighborhood) {
    deliveryFee = fee;
    matchedNeighborhood = neighborhood;
    feeInput = MoneyInputFormatter::format(fee);
}

// The text is kept exactly as typed and only the number is parsed from it, so the field is not
// reformatted during typing.
void EditDeliveryOrderForm::typeFee(const QString& text) {
    feeInput = text;
    deliveryFee = MoneyInputFormatter::parse(text);
}

// A quantity of 3 becomes 2, while 1 removes the line, so this method never leaves a quantity of 0
// behind.
void EditDeliveryOrderForm::decrease(const ItemPtr& line) {
    if (line->quantity <= 1)
        remove(line);
    else
        --line->quantity;
}

// Compares pointers, so another line of the same product stays.
void EditDeliveryOrderForm::remove(const ItemPtr& line) {
    cart.removeAll(line);
}

Json EditDeliveryOrderForm::saveBody(const OrderModel& order) {
    Json body = Json::object();
    body["order_type"] = orderType.toStdString();
    body["payment_method"] = apiPaymentMethod().toStdString();
    body["payment_method_label"] = paymentMethodLabel.toStdString();
    body["order_note"] = note.trimmed().toStdString();
    body["contact_person_name"] = name.trimmed().toStdString();
    body["contact_person_number"] = phone.trimmed().toStdString();
    body["delivery_address"] = deliveryAddressBody(*this, order);
    if (orderType == QLatin1String("take_away") && eatIn) body["eat_in"] = *eatIn;
    // A take-away body leaves the fee out, but the form keeps it, so switching back to delivery
    // still has it.
    if (isDelivery()) {
        body["delivery_charge"] = deliveryFee;
        body["matched_neighborhood"] = textOrNull(matchedNeighborhood);
    }
    Json lines = Json::array();
    for (const ItemPtr& line : cart) {
        // The typed note must be copied before toCartJson() is called; this write to the line is
        // also why saveBody() is not const.
        line->note = line->noteInput.trimmed();
        lines.push_back(line->toCartJson());
    }
    body["cart"] = std::move(lines);
    return body;
}

// "credit" becomes "credito" and "debit" becomes "debito"; "cash" and any unknown key fall through
// to "dinheiro".
QString EditDeliveryOrderForm::labelForPaymentKey(const QString& key) {
    if (key == QLatin1String("pix")) return QStringLiteral("pix");
    if (key == QLatin1String("credit")) return QStringLiteral("credito");
    if (key == QLatin1String("debit")) return QStringLiteral("debito");
    if (key == QLatin1String("crediario")) return QStringLiteral("crediario");
    return QStringLiteral("dinheiro");
}

// The first text of a pair is the value for paymentMethodLabel, the second is shown. The first
// ones must match what labelForPaymentKey() returns, or a hydrated order would have no matching
// choice.
QList<QPair<QString, QString>> EditDeliveryOrderForm::paymentChoices() {
    return {{QStringLiteral("dinheiro"), QStringLiteral("Dinheiro")},
            {QStringLiteral("pix"), QStringLiteral("PIX")},
            {QStringLiteral("credito"), QStringLiteral("Cartão de crédito")},
            {QStringLiteral("debito"), QStringLiteral("Cartão de débito")},
            {QStringLiteral("crediario"), QStringLiteral("Crediário")}};
}

// The trim drops the joining space when one name is missing. A courier with neither name gives an
// empty text, not the message for no courier.
QString EditDeliveryOrderForm::courierText(const std::optional<DeliveryMan>& courier) {
    if (!courier) return QStringLiteral("Nenhum entregador atribuído");
    return (courier->fName.value_or(QString()) + QLatin1Char(' ') +
            courier->lName.value_or(QString()))
        .trimmed();
}

// The customer's own text is read only when the address list is empty. If several entries are
// marked default, the first one wins.
QString EditDeliveryOrderForm::customerAddress(const CrediarioCliente& customer) {
    if (!customer.enderecos.isEmpty()) {
        for (const CrediarioEndereco& entry : customer.enderecos)
            if (entry.isPadrao) return entry.endereco;
        return customer.enderecos.first().endereco;
    }
    return customer.endereco.value_or(QString());
}

// Keeps ASCII digits only: "(11) 5555-0000" becomes "1155550000". Both sides of a phone comparison
// must go through here.
QString EditDeliveryOrderForm::digitsOf(const QString& text) {
    QString digits;
    for (const QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digits.append(c);
    return digits;
}
