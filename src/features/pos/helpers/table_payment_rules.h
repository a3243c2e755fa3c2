#pragma once

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

#include "features/payment/domain/models/payment_method_model.h"
#include "features/pos/domain/models/partial_payment_model.h"
#include "features/table/domain/models/restaurant_table_model.h"
#include "features/table/domain/models/table_fee_model.h"
#include "util/json_fwd.h"

// What a payment entry of a table bill is made of, before it holds an amount: the text it shows,
// the method the order interface names, the key the cash register books and its look.
struct TablePayMethod final {
    QString label;
    // "cash_on_delivery", "digital_payment" or "card".
    QString method;
    // "dinheiro", "pix", "credito", "debito", "vale", "crediario" or a configured key.
    QString key;
    QString icon;
    QColor color;
    bool operator==(const TablePayMethod&) const = default;
};

// The tiles the payment sheet offers: the configured methods when the module is on and has any,
// else the four fixed ones.
struct TablePayOffer final {
    bool configured = false;
    QList<PaymentMethodModel> tiles;
    // Behind "Mais": the configured methods from the fourth on, when there are more than 4.
    QList<PaymentMethodModel> overflow;
};

// One fixed tile: its caption and what it adds; the card tile adds nothing itself (it opens the
// card menu).
struct TableFixedTile final {
    QString caption;
    QString icon;
    QColor color;
    std::optional<TablePayMethod> adds;
};

// One waiter's share of the items they ordered, in the order their first item came.
struct TableWaiterShare final {
    qint64 employeeId = 0;
    double total = 0;
};

// The rules of the table payment sheet that need no state: the method tables, the texts, the
// records sent for the items and the shares of the service fee.
namespace TablePaymentRules {

inline constexpr double tolerance = 0.005;

TablePayMethod dinheiro();
TablePayMethod crediario();
TablePayMethod pix();
TablePayMethod credito();
TablePayMethod debito();
TablePayMethod vale();
QList<TableFixedTile> fixedTiles();
// "Crédito", "Débito", "Vale Alimentação".
QList<TablePayMethod> cardMenu();
TablePayMethod configured(const PaymentMethodModel& method);
// A waiter's saved part: its key is the part's method text; a voucher stays a voucher.
TablePayMethod fromWaiterPart(const QString& partMethod);
TablePayOffer offer(bool moduleEnabled, const QList<PaymentMethodModel>& enabledMethods);

// An entry's amount as its field starts: two decimals, "," before them, no thousands mark;
// empty for 0 or less.
QString amountText(double amount);
// The field's text read back: "." dropped, "," as the decimal point; 0 when it does not read.
double readAmount(const QString& text);
// Whole cents of an amount of 0 or more, from its two-decimal text correctly rounded.
qint64 toCents(double amount);

QString humanMethod(const QString& key);
// "HH:mm · " and the methods with their amounts.
QString summaryLine(const PartialPayment& payment);
// "Taxa de serviço (10%)", "Couvert".
QString feeCaption(const TableFee& fee);
double feeAmount(const TableFee& fee, double baseTotal);

// The items of an order that count: those not removed, in order.
QList<std::shared_ptr<TableOrderItem>> itemsConsidered(const TableOrderData* order);
// Its discounted price when above 0, else its price.
double unitPrice(const TableOrderItem& item);
// The units at their unit price and the line's add-ons.
double itemValue(const TableOrderItem& item);
// The record of one item that a closing booking and the legacy closing send as "itens".
Json closingItemRecord(const TableOrderItem& item);
QList<Json> closingItemRecords(const TableOrderData* order);
// The ordering employees' names, each once, joined with ", "; none without any.
std::optional<QString> employeeNames(const TableOrderData* order);
// The items that carry an employee, grouped by employee.
QList<TableWaiterShare> waiterShares(const TableOrderData* order);

// {"method", "amount"} of each active payment, a part per split part; reversed ones left out.
QList<Json> paymentSplitOf(const PartialPaymentSummary* summary);
// The only element's method, else "mixed".
QString methodOf(const QList<Json>& split);

// "Mesa 4", or "Avulso #812" / "Avulso novo" for a walk-in.
QString tableCaption(const RestaurantTableModel& table);
// "Fechar Mesa 4?" or "Fechar pedido avulso #812?".
QString closeTitle(const RestaurantTableModel& table);
// "Mesa 4 — Crédito": what the card terminal shows for an entry.
QString chargeDescription(const RestaurantTableModel& table, const QString& label);
// The approved charge's amount, then the brand and NSU when there are any.
QString approvedChargeText(double valor, const std::optional<QString>& bandeira,
                           const std::optional<QString>& nsu);
// "1 item", "3 itens".
QString unitsBadge(qint64 units);

enum class NoticeTone { plain, success, error };
// The sheet's titled messages: at the top of the window unless said otherwise.
void showNotice(const QString& title, const QString& message, NoticeTone tone = NoticeTone::plain,
                bool atTop = true);

}  // namespace TablePaymentRules
