#pragma once

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

#include "util/json_fwd.h"
#include "util/troco_helper.h"

struct OrderModel;

// A kind of payment entry of the delivery payment sheet, before it holds an amount: the label it
// shows (and that tells its kind), the order payment method it is sent as, and its look.
struct DeliveryPayKind final {
    QString label;
    // "cash_on_delivery" or "digital_payment".
    QString method;
    QString icon;
    QColor color;
    bool operator==(const DeliveryPayKind&) const = default;
};

// One entry as the finalisation reads it: its kind and the amount it holds.
struct DeliveryPayLine final {
    QString label;
    QString method;
    double amount = 0;
};

// What a finalisation sends, worked out from the entries and the order total: the change fitted
// to the cash entries, the entries kept (those left with more than 0), and from them the order's
// payment method, its label, the payment split and the cash register's split.
struct DeliveryFinalizePlan final {
    TrocoAjuste ajuste;
    // Indices into the entries, in entry order.
    QList<int> retained;
    QString paymentMethod;
    // The normalised label; none when no retained entry has one.
    std::optional<QString> paymentLabel;
    // {"method", "amount"} per retained entry; sent only with two or more.
    QList<Json> paymentSplit;
    // {"method", "amount"} per retained entry, each under the register's key of its own kind.
    QList<Json> caixaSplit;
    double troco = 0;
    // Paid beyond the total that no cash entry can give back: the finalisation is refused.
    bool excessLeft = false;
};

// The rules of the delivery payment sheet that need no state.
namespace DeliveryPaymentRules {

inline constexpr double tolerance = TrocoCalc::tolerance;
// The body is split in two panels from this width; the method buttons stand in one row.
inline constexpr int wideBodyWidth = 520;

DeliveryPayKind dinheiro();
DeliveryPayKind pix();
DeliveryPayKind crediario();
DeliveryPayKind credito();
DeliveryPayKind debito();
DeliveryPayKind vale();
// "Crédito", "Débito", "Vale Alimentação", as the card menu offers them.
QList<DeliveryPayKind> cardMenu();
// The entry an order starts with, from its payment kind ("cash", "pix", "credit", "debit",
// "crediario"); none for any other kind.
std::optional<DeliveryPayKind> prefillKind(const QString& paymentKey);

// "dinheiro", "pix", "credito", "debito", "crediario" or none, the first that the label in lower
// case contains, in that order.
std::optional<QString> normalizeEntryLabel(const QString& label);
// The cash register's key of an entry: the normalised label, "vale" for a meal voucher, and for
// a label that tells nothing, "dinheiro" for cash and "pix" for the rest.
QString caixaKey(const QString& label, const QString& method);
// 3 for a debit entry, else 2.
int tipoPagamento(const QString& label);
// "Pedido #1520 — Crédito": what the card terminal shows.
QString chargeDescription(qint64 orderId, const QString& label);

// An entry's amount as its field starts: two decimals after ",", no thousands separator; empty
// for 0 or less.
QString amountText(double amount);
// The field read back: "." dropped, "," as the decimal point; 0 when it does not read.
double readAmount(const QString& text);
// The amount written with two decimals and read as whole cents (12.345 is 1235, 80.004 is 8000).
qint64 toCents(double amount);

// The order's figures (absent amounts count 0).
double orderTotal(const OrderModel& order);
double discount(const OrderModel& order);
double subtotal(const OrderModel& order);
// "1 item" for an order of exactly one line, "N itens" otherwise.
QString unitsChip(qint64 units, qsizetype lines);

// Paid in cents at least the total in cents, and something paid.
bool canFinalize(double paid, double total);
// paid − total when paid is the larger, else 0.
double changeShown(double paid, double total);
// total − paid, never below 0.
double remaining(double paid, double total);

DeliveryFinalizePlan plan(const QList<DeliveryPayLine>& lines, double total);
// The confirmation's text: the total, and the amount received and the change when there is any.
QString confirmationText(double total, double paid, double troco);

}  // namespace DeliveryPaymentRules
