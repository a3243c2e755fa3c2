/*
 * Turns an order's payment fields into one key by asking three sources in turn: the offline
 * payment, the label, then the method text; the first that gives a match ends the search. Names,
 * labels and method texts are folded to lower case without accents before they are compared, so
 * the patterns are written that way. label() and changeInfo() both start from key(), so a rule
 * changed there alters the shown name and the change line together.
 */
#include "util/payment_method_resolver.h"

#include "util/decimal_input_formatter.h"
#include "util/messages.h"
#include "util/money_text.h"

namespace {

// Paired by index: a letter is replaced by the one at the same position in the second table, so an
// addition must go into both at the same place. The assertion compares only the lengths.
constexpr char16_t accented[] = u"áàâãäéèêëíìîïóòôõöúùûüçÁÀÂÃÄÉÈÊËÍÌÎÏÓÒÔÕÖÚÙÛÜÇ";
constexpr char16_t plain[] = u"aaaaaeeeeiiiiooooouuuucAAAAAEEEEIIIIOOOOOUUUUC";
static_assert(std::size(accented) == std::size(plain));

bool contains(const QString& text, const char* part) {
    return text.contains(QLatin1String(part));
}

bool is(const QString& text, const char* value) {
    return text == QLatin1String(value);
}

std::optional<QString> keyFromOfflinePayment(const PaymentOfflineView& offline) {
    // A missing id becomes empty text, matches none of the four and leaves the choice to the name,
    // as an unknown id does.
    const QString id = offline.methodId.value_or(QString());
    if (is(id, "1")) return QStringLiteral("cash");
    if (is(id, "2")) return QStringLiteral("pix");
    if (is(id, "3")) return QStringLiteral("credit");
    if (is(id, "4")) return QStringLiteral("debit");
    const QString n = PaymentMethodResolver::_normalize(offline.methodName.value_or(QString()));
    if (n.isEmpty()) return std::nullopt;
    if (contains(n, "dinheiro")) return QStringLiteral("cash");
    if (contains(n, "pix")) return QStringLiteral("pix");
    if (contains(n, "credito")) return QStringLiteral("credit");
    if (contains(n, "debito")) return QStringLiteral("debit");
    return std::nullopt;
}

// Expects text already normalised. Cash and pix must match whole, so a label such as "pix online"
// gives nothing here and the method text decides; "cartao de credito" matches by part.
std::optional<QString> keyFromLabel(const QString& l) {
    if (l.isEmpty()) return std::nullopt;
    if (is(l, "dinheiro") || is(l, "cash")) return QStringLiteral("cash");
    if (is(l, "pix")) return QStringLiteral("pix");
    if (is(l, "credito") || contains(l, "credit")) return QStringLiteral("credit");
    if (is(l, "debito") || contains(l, "debit")) return QStringLiteral("debit");
    if (is(l, "crediario")) return QStringLiteral("crediario");
    return std::nullopt;
}

// The payment record that names the actual means: the generic channel names say nothing of it.
QString specificMethod(const PaymentOrderView& order) {
    if (order.payments) {
        for (const std::optional<QString>& method : *order.payments) {
            if (!method) continue;
            const QString lower = method->toLower();
            // Plain cash is passed over too, so a list of "cash" then "pix" returns "pix"; a list
            // with nothing but such names falls back to the order's own method.
            if (lower.isEmpty() || is(lower, "digital_payment") || is(lower, "cash_on_delivery") ||
                is(lower, "offline_payment") || is(lower, "cash"))
                continue;
            return *method;
        }
    }
    return order.paymentMethod.value_or(QString());
}

}  // namespace

QString PaymentMethodResolver::_normalize(const QString& text) {
    QString out = text;
    for (QChar& c : out) {
        for (size_t i = 0; i + 1 < std::size(accented); ++i) {
            if (c.unicode() == accented[i]) {
                c = QChar(plain[i]);
                break;
            }
        }
    }
    return out.toLower();
}

QString PaymentMethodResolver::key(const PaymentOrderView& order) {
    if (order.offlinePayment) {
        if (auto k = keyFromOfflinePayment(*order.offlinePayment)) return *k;
    }
    if (auto k = keyFromLabel(_normalize(order.paymentMethodLabel.value_or(QString())))) return *k;

    const QString t = _normalize(specificMethod(order));
    // Customer credit first: "credit_account" must never be taken for a credit card.
    if (contains(t, "crediario") || contains(t, "credit_account"))
        return QStringLiteral("crediario");
    if (contains(t, "pix")) return QStringLiteral("pix");
    if (contains(t, "credit") || contains(t, "credito")) return QStringLiteral("credit");
    if (contains(t, "debit") || contains(t, "debito")) return QStringLiteral("debit");
    if (contains(t, "cash") || contains(t, "dinheiro") || contains(t, "offline"))
        return QStringLiteral("cash");
    // Reached only after the named means have failed: "digital_payment" gives pix, while
    // "offline_payment" has already ended as cash.
    if (contains(t, "digital") || contains(t, "online")) return QStringLiteral("pix");
    return t;
}

QString PaymentMethodResolver::label(const PaymentOrderView& order, const Translate& translate) {
    const QString k = key(order);
    if (is(k, "cash")) return QStringLiteral("Dinheiro");
    if (is(k, "pix")) return QStringLiteral("PIX");
    if (is(k, "credit")) return QStringLiteral("Cartão de crédito");
    if (is(k, "debit")) return QStringLiteral("Cartão de débito");
    if (is(k, "crediario")) return QStringLiteral("Crediário");
    // The raw method goes to the translation, not the folded key, so its case and accents stay as
    // the order gave them.
    const QString method = order.paymentMethod.value_or(QString());
    return translate ? translate(method) : Messages::text(method);
}

std::optional<QString> PaymentMethodResolver::changeInfo(const PaymentOrderView& order) {
    if (!order.offlinePayment || !is(key(order), "cash")) return std::nullopt;
    const std::optional<QString> value = order.offlinePayment->inputValue();
    if (!value) return std::nullopt;
    const std::optional<double> number = DecimalInputFormatter::parse(*value);
    // An amount that cannot be parsed is shown as it was entered.
    return QStringLiteral("Troco para R$ ") + (number ? commaDecimals(*number) : *value);
}
