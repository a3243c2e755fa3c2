/*
 * Turns payment labels, amounts and entries into what the sheet shows and what a finalisation
 * sends, without keeping state. An entry's label is the key to much of it: normalizeEntryLabel()
 * reads the kind back from the text, and the terminal's type, the register's key and the cash
 * flags follow from that. plan() brings these together: it has TrocoCalc fit the amounts to the
 * total, drops the entries left with nothing and builds both splits from the rest.
 */
#include "features/payment/helpers/delivery_payment_rules.h"

#include "features/order/domain/models/order_model.h"
#include "helper/text/price_converter.h"
#include "theme/material_icons.h"
#include "util/json.h"
#include "util/json_reader.h"
#include "util/money_input_formatter.h"
#include "util/money_rounding.h"
#include "util/money_text.h"

namespace DeliveryPaymentRules {

namespace {

const QString cash = QStringLiteral("cash_on_delivery");
const QString digital = QStringLiteral("digital_payment");

}  // namespace

// In this and the kinds below the label is data as well as text: rewording it can change what
// normalizeEntryLabel() finds, and with it the register's key and the terminal's type.
DeliveryPayKind dinheiro() {
    return {QStringLiteral("Dinheiro"), cash, MaterialIcons::payments, QColor(0xFF43A047)};
}

DeliveryPayKind pix() {
    return {QStringLiteral("Pix"), digital, MaterialIcons::pix, QColor(0xFF00897B)};
}

DeliveryPayKind crediario() {
    return {QStringLiteral("Crediário"), digital, MaterialIcons::accountBalanceWallet,
            QColor(0xFFE53935)};
}

DeliveryPayKind credito() {
    return {QStringLiteral("Crédito"), digital, MaterialIcons::creditCard, QColor(0xFF1E88E5)};
}

// The icon font has no crossed-out card: the other card glyph keeps debit apart from credit.
DeliveryPayKind debito() {
    return {QStringLiteral("Débito"), digital, MaterialIcons::payment, QColor(0xFF8E24AA)};
}

DeliveryPayKind vale() {
    return {QStringLiteral("Vale Alimentação"), digital, MaterialIcons::restaurantMenu,
            QColor(0xFFF57C00)};
}

QList<DeliveryPayKind> cardMenu() {
    return {credito(), debito(), vale()};
}

// These kinds may differ from the buttons' ones in label, icon or colour, so operator== does not
// match them all. They still normalise alike: "Cartão Débito" and "Débito" both give "debito".
std::optional<DeliveryPayKind> prefillKind(const QString& paymentKey) {
    if (paymentKey == QLatin1String("cash")) return dinheiro();
    if (paymentKey == QLatin1String("pix")) return pix();
    if (paymentKey == QLatin1String("crediario"))
        return DeliveryPayKind{QStringLiteral("Crediário"), digital,
                               MaterialIcons::accountBalanceWallet, QColor(0xFFE65100)};
    if (paymentKey == QLatin1String("credit"))
        return DeliveryPayKind{QStringLiteral("Cartão Crédito"), digital, MaterialIcons::creditCard,
                               QColor(0xFF1E88E5)};
    if (paymentKey == QLatin1String("debit"))
        return DeliveryPayKind{QStringLiteral("Cartão Débito"), digital, MaterialIcons::creditCard,
                               QColor(0xFF5E35B1)};
    return std::nullopt;
}

std::optional<QString> normalizeEntryLabel(const QString& label) {
    // Lower case keeps the accents, so the accented and the plain spelling are each looked for.
    const QString l = label.toLower();
    if (l.contains(QStringLiteral("dinheiro"))) return QStringLiteral("dinheiro");
    if (l.contains(QStringLiteral("pix"))) return QStringLiteral("pix");
    if (l.contains(QStringLiteral("crédito")) || l.contains(QStringLiteral("credito")))
        return QStringLiteral("credito");
    if (l.contains(QStringLiteral("débito")) || l.contains(QStringLiteral("debito")))
        return QStringLiteral("debito");
    if (l.contains(QStringLiteral("crediário")) || l.contains(QStringLiteral("crediario")))
        return QStringLiteral("crediario");
    return std::nullopt;
}

QString caixaKey(const QString& label, const QString& method) {
    // The label goes before the method, since "digital_payment" covers Pix, cards, crediário and
    // vouchers alike. "Vale Alimentação" has no normalised kind and becomes "vale" on the next
    // line.
    if (const std::optional<QString> kind = normalizeEntryLabel(label)) return *kind;
    if (label.toLower().contains(QStringLiteral("vale"))) return QStringLiteral("vale");
    return method == cash ? QStringLiteral("dinheiro") : QStringLiteral("pix");
}

int tipoPagamento(const QString& label) {
    // A label without a normalised kind compares unequal to "debito" and so gives 2, as the meal
    // voucher does.
    return normalizeEntryLabel(label) == QStringLiteral("debito") ? 3 : 2;
}

QString chargeDescription(qint64 orderId, const QString& label) {
    return QStringLiteral("Pedido #") + QString::number(orderId) + QStringLiteral(" — ") + label;
}

QString amountText(double amount) {
    // Written as a negation so that NaN, which fails every comparison, also gives an empty text.
    if (!(amount > 0)) return {};
    return commaDecimals(amount);
}

double readAmount(const QString& text) {
    return MoneyInputFormatter::parse(text);
}

qint64 toCents(double amount) {
    return centsOfTwoDecimals(amount);
}

double orderTotal(const OrderModel& order) {
    return order.orderAmount.value_or(0);
}

double discount(const OrderModel& order) {
    return order.couponDiscountAmount.value_or(0) + order.restaurantDiscountAmount.value_or(0);
}

// Works back from the total: the discounts are added again, tax and delivery taken off. A total of
// 100 with 10 discount, 5 tax and 8 delivery gives 97.
double subtotal(const OrderModel& order) {
    return orderTotal(order) + discount(order) - order.totalTaxAmount.value_or(0) -
           order.deliveryCharge.value_or(0);
}

QString unitsChip(qint64 units, qsizetype lines) {
    return QString::number(units) +
           (lines == 1 ? QStringLiteral(" item") : QStringLiteral(" itens"));
}

bool canFinalize(double paid, double total) {
    // The second test keeps an order with a total of 0 from counting as payable with nothing
    // entered.
    return toCents(paid) >= toCents(total) && paid > 0;
}

double changeShown(double paid, double total) {
    return paid > total ? paid - total : 0;
}

double remaining(double paid, double total) {
    const double left = total - paid;
    return left > 0 ? left : 0;
}

DeliveryFinalizePlan plan(const QList<DeliveryPayLine>& lines, double total) {
    DeliveryFinalizePlan out;
    // Both lists run parallel to lines, so one index means the same entry in all three.
    QList<double> values;
    QList<bool> cashFlags;
    for (const DeliveryPayLine& line : lines) {
        values.append(line.amount);
        cashFlags.append(normalizeEntryLabel(line.label) == QStringLiteral("dinheiro"));
    }
    out.ajuste = TrocoCalc::ajustar(values, cashFlags, total);
    out.troco = out.ajuste.troco;
    // Measured against the tolerance, so a rounding remainder does not refuse the finalisation.
    out.excessLeft = out.ajuste.excedente > tolerance;
    for (int i = 0; i < lines.size(); ++i) {
        // QList::value() gives 0 for an index out of range, so an entry without an adjusted value
        // is skipped like one left with nothing.
        const double value = out.ajuste.valores.value(i);
        if (!(value > 0)) continue;
        out.retained.append(i);
        // Both splits carry the adjusted value, not the typed one, but under different keys: a
        // credit entry is "digital_payment" here and "credito" in the register's split.
        out.paymentSplit.append(Json{{"method", json::toStd(lines[i].method)}, {"amount", value}});
        out.caixaSplit.append(Json{
            {"method", json::toStd(caixaKey(lines[i].label, lines[i].method))}, {"amount", value}});
    }
    // If the adjustment leaves 50 on a "Dinheiro" line and 0 on a "Pix" line, one entry is
    // retained and the order goes as "cash_on_delivery" with the label "dinheiro".
    if (out.retained.size() == 1) {
        const DeliveryPayLine& only = lines[out.retained.first()];
        out.paymentMethod = only.method;
        out.paymentLabel = normalizeEntryLabel(only.label);
    } else {
        // Also the outcome when no entry is retained; the label then stays unset.
        out.paymentMethod = QStringLiteral("mixed");
        for (const int i : out.retained) {
            // The first retained entry with a normalised label names the payment: a meal voucher
            // followed by "Débito" gives "debito".
            out.paymentLabel = normalizeEntryLabel(lines[i].label);
            if (out.paymentLabel) break;
        }
    }
    return out;
}

QString confirmationText(double total, double paid, double troco) {
    QString text = QStringLiteral("Total do pedido: ") + PriceConverter::convertPrice(total) +
                   QLatin1Char('\n');
    if (troco > 0)
        text += QStringLiteral("Recebido: ") + PriceConverter::convertPrice(paid) +
                QLatin1Char('\n') + QStringLiteral("Troco: ") +
                PriceConverter::convertPrice(troco) + QLatin1Char('\n');
    text += QStringLiteral("O pedido será marcado como Finalizado e sairá da lista de ativos.");
    return text;
}

}  // namespace DeliveryPaymentRules
