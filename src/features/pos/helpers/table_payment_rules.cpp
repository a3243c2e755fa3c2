/*
 * Converts between what the payment sheet shows, what the order holds and what a booking sends,
 * without keeping state. Tiles, configured methods and a waiter's saved parts all become a
 * TablePayMethod. Order items pass through itemsConsidered first, so records, employee names and
 * waiter shares agree on which items count, and unitPrice and itemValue give records and shares
 * the same money values. Recorded payments are flattened into method and amount parts, from which
 * methodOf picks the one method name to report. showNotice is the exception that acts on the
 * screen.
 */
#include "features/pos/helpers/table_payment_rules.h"

#include <QLocale>

#include "helper/alerts/snackbar.h"
#include "helper/text/price_converter.h"
#include "interface/card_terminal_charge.h"
#include "theme/material_icons.h"
#include "util/json.h"
#include "util/json_reader.h"
#include "util/money_input_formatter.h"
#include "util/money_rounding.h"
#include "util/money_text.h"
#include "util/percent_text.h"

namespace TablePaymentRules {

namespace {

// These two names are coarse: Pix, cards, voucher and credit account share "digital_payment", and
// only the key tells them apart.
const QString cash = QStringLiteral("cash_on_delivery");
const QString digital = QStringLiteral("digital_payment");

Json textList(const QStringList& texts) {
    // Starts as an array, since a default Json is null: an empty list then goes out as [] and not
    // as null.
    Json out = Json::array();
    for (const QString& text : texts) out.push_back(json::toStd(text));
    return out;
}

Json splitElement(const QString& method, double amount) {
    return Json{{"method", json::toStd(method)}, {"amount", amount}};
}

}  // namespace

TablePayMethod dinheiro() {
    return {QStringLiteral("Dinheiro"), cash, QStringLiteral("dinheiro"), MaterialIcons::payments,
            QColor(0xFF43A047)};
}

TablePayMethod crediario() {
    return {QStringLiteral("Crediário"), digital, QStringLiteral("crediario"),
            MaterialIcons::accountBalanceWallet, QColor(0xFFE53935)};
}

TablePayMethod pix() {
    return {QStringLiteral("Pix"), digital, QStringLiteral("pix"), MaterialIcons::pix,
            QColor(0xFF00897B)};
}

TablePayMethod credito() {
    return {QStringLiteral("Crédito"), digital, QStringLiteral("credito"),
            MaterialIcons::creditCard, QColor(0xFF1E88E5)};
}

// The icon font has no crossed-out card: the other card glyph keeps debit apart from credit.
TablePayMethod debito() {
    return {QStringLiteral("Débito"), digital, QStringLiteral("debito"), MaterialIcons::payment,
            QColor(0xFF8E24AA)};
}

TablePayMethod vale() {
    return {QStringLiteral("Vale Alimentação"), digital, QStringLiteral("vale"),
            MaterialIcons::restaurantMenu, QColor(0xFFF57C00)};
}

QList<TableFixedTile> fixedTiles() {
    return {
        {QStringLiteral("D – Dinheiro"), MaterialIcons::payments, QColor(0xFF43A047), dinheiro()},
        {QStringLiteral("C – Cartão"), MaterialIcons::creditCard, QColor(0xFF1E88E5), std::nullopt},
        {QStringLiteral("N – Crediário"), MaterialIcons::accountBalanceWallet, QColor(0xFFE53935),
         crediario()},
        {QStringLiteral("P – Pix"), MaterialIcons::pix, QColor(0xFF00897B), pix()}};
}

QList<TablePayMethod> cardMenu() {
    return {credito(), debito(), vale()};
}

TablePayMethod configured(const PaymentMethodModel& method) {
    return {method.method_name, method.apiMethod(), method.method_key, method.icon(),
            method.color()};
}

// Starts from cash and replaces it on a match, so a text that matches no case shows as "Dinheiro"
// with the cash method while its key keeps the original text.
TablePayMethod fromWaiterPart(const QString& partMethod) {
    TablePayMethod shown = dinheiro();
    if (partMethod == QStringLiteral("pix")) {
        shown = pix();
    } else if (partMethod == QStringLiteral("crediario")) {
        shown = crediario();
    } else if (partMethod == QStringLiteral("credito")) {
        // Not credito(): a waiter's card part carries the method "card" and a longer label, while
        // the card menu's entry carries "digital_payment".
        shown = {QStringLiteral("Cartão Crédito"),
                 QStringLiteral("card"),
                 {},
                 MaterialIcons::creditCard,
                 QColor(0xFF1E88E5)};
    } else if (partMethod == QStringLiteral("debito")) {
        shown = {QStringLiteral("Cartão Débito"),
                 QStringLiteral("card"),
                 {},
                 MaterialIcons::creditCard,
                 QColor(0xFF1E88E5)};
    } else if (partMethod == QStringLiteral("vale")) {
        // A voucher the waiter took is no cash: it must not give change nor land in the drawer.
        shown = vale();
        shown.label = QStringLiteral("Vale");
    }
    // Comes last so that it fills the key the card cases leave empty and replaces the default cash
    // key for an unmatched text.
    shown.key = partMethod;
    return shown;
}

TablePayOffer offer(bool moduleEnabled, const QList<PaymentMethodModel>& enabledMethods) {
    TablePayOffer out;
    if (!moduleEnabled || enabledMethods.isEmpty()) return out;
    out.configured = true;
    // Four methods all fit as tiles. Five give three tiles and two in the overflow, because the
    // way into the overflow takes the fourth place.
    if (enabledMethods.size() > 4) {
        out.tiles = enabledMethods.mid(0, 3);
        out.overflow = enabledMethods.mid(3);
    } else {
        out.tiles = enabledMethods;
    }
    return out;
}

QString amountText(double amount) {
    // The negated test also gives NaN an empty text.
    if (!(amount > 0)) return {};
    return commaDecimals(amount);
}

double readAmount(const QString& text) {
    return MoneyInputFormatter::parse(text);
}

qint64 toCents(double amount) {
    return centsOfTwoDecimals(amount);
}

QString humanMethod(const QString& key) {
    // Holds both the coarse method names and the finer keys, because summaryLine passes in a
    // payment's method as well as the methods of its split parts.
    static const QList<QPair<QString, QString>> labels{
        {QStringLiteral("cash_on_delivery"), QStringLiteral("Dinheiro")},
        {QStringLiteral("dinheiro"), QStringLiteral("Dinheiro")},
        {QStringLiteral("digital_payment"), QStringLiteral("Digital")},
        {QStringLiteral("pix"), QStringLiteral("Pix")},
        {QStringLiteral("credito"), QStringLiteral("Crédito")},
        {QStringLiteral("debito"), QStringLiteral("Débito")},
        {QStringLiteral("vale"), QStringLiteral("Vale")},
        {QStringLiteral("crediario"), QStringLiteral("Crediário")},
        {QStringLiteral("mixed"), QStringLiteral("Misto")}};
    for (const auto& [k, label] : labels)
        if (k == key) return label;
    // An unlisted key, such as that of a configured method, is shown as it is.
    return key;
}

QString summaryLine(const PartialPayment& payment) {
    QString methods;
    // Without a split only the method's name appears and no amount. With one, each part brings its
    // own amount, joined by " + ".
    if (payment.split.isEmpty()) {
        methods = humanMethod(payment.payment_method);
    } else {
        QStringList parts;
        for (const PartialPaymentSplit& part : payment.split)
            parts.append(humanMethod(part.method) + QLatin1Char(' ') +
                         PriceConverter::convertPrice(part.amount));
        methods = parts.join(QStringLiteral(" + "));
    }
    // A payment without a time gets the methods alone, with no leading separator.
    if (!payment.created_at) return methods;
    // The C locale keeps the digits and the format the same whatever language the system runs in.
    return QLocale::c().toString(payment.created_at->time(), QStringLiteral("HH:mm")) +
           QStringLiteral(" · ") + methods;
}

QString feeCaption(const TableFee& fee) {
    if (fee.type != TableFeeType::percent) return fee.name;
    return fee.name + QStringLiteral(" (") + percentTwoDecimals(fee.amount) + QStringLiteral("%)");
}

double feeAmount(const TableFee& fee, double baseTotal) {
    // A 10 percent fee on 85.50 is 8.55; a fixed fee of 12 stays 12 whatever the base.
    return fee.type == TableFeeType::percent ? percentInCents(baseTotal, fee.amount) : fee.amount;
}

// A null order gives an empty list, and null items are dropped along with removed ones, so the
// callers here can dereference each element without a check of their own.
QList<std::shared_ptr<TableOrderItem>> itemsConsidered(const TableOrderData* order) {
    QList<std::shared_ptr<TableOrderItem>> out;
    if (!order) return out;
    for (const auto& item : order->items)
        if (item && !item->removed) out.append(item);
    return out;
}

double unitPrice(const TableOrderItem& item) {
    // A discounted price of 0 is read as no discount.
    return item.discountedPrice > 0 ? item.discountedPrice : item.price;
}

double itemValue(const TableOrderItem& item) {
    // The add-on price covers the whole line and is not multiplied by the units: 3 at 9.90 with
    // 4.50 of add-ons make 34.20. Rounding happens per line, so sums over several items add
    // amounts already in cents.
    return roundToCents(unitPrice(item) * static_cast<double>(item.quantity) +
                        item.totalAddOnPrice);
}

// The subtotal includes the add-ons, so it can be more than quantity times unit price. An empty
// note is sent as null, not as an empty string.
Json closingItemRecord(const TableOrderItem& item) {
    return Json{{"product_id", item.productId},
                {"nome", json::toStd(item.productName)},
                {"quantidade", item.quantity},
                {"preco_unitario", unitPrice(item)},
                {"subtotal", itemValue(item)},
                {"note", item.note.isEmpty() ? Json(nullptr) : Json(json::toStd(item.note))},
                {"add_on_names", textList(item.addOnNames)},
                {"variation_names", textList(item.variationNames)}};
}

QList<Json> closingItemRecords(const TableOrderData* order) {
    QList<Json> out;
    for (const auto& item : itemsConsidered(order)) out.append(closingItemRecord(*item));
    return out;
}

// Names keep the order of their first item. They are compared as text, so two employees with the
// same name appear once.
std::optional<QString> employeeNames(const TableOrderData* order) {
    QStringList names;
    for (const auto& item : itemsConsidered(order))
        if (item->employeeName && !item->employeeName->isEmpty() &&
            !names.contains(*item->employeeName))
            names.append(*item->employeeName);
    if (names.isEmpty()) return std::nullopt;
    return names.join(QStringLiteral(", "));
}

// Items of 20 for employee 3, 15 for employee 5 and 10 for employee 3 give the shares 30 and 15,
// in that order. Items without an employee are in no share, so the shares can add up to less than
// the bill.
QList<TableWaiterShare> waiterShares(const TableOrderData* order) {
    QList<TableWaiterShare> out;
    for (const auto& item : itemsConsidered(order)) {
        if (!item->employeeId) continue;
        auto it = std::find_if(out.begin(), out.end(), [&](const TableWaiterShare& share) {
            return share.employeeId == *item->employeeId;
        });
        // The iterator must be taken from insert(): growing the list may move its storage and
        // leave the old one dangling.
        if (it == out.end()) it = out.insert(out.end(), TableWaiterShare{*item->employeeId, 0});
        it->total += itemValue(*item);
    }
    return out;
}

QList<Json> paymentSplitOf(const PartialPaymentSummary* summary) {
    QList<Json> out;
    if (!summary) return out;
    for (const PartialPayment& payment : summary->payments) {
        // Reversed payments stay in the summary but must not count as money received.
        if (!payment.active) continue;
        // A payment without parts becomes one part of its own. Equal methods are not merged: two
        // Pix payments of 10 give two parts of 10.
        if (payment.split.isEmpty()) {
            out.append(splitElement(payment.payment_method, payment.amount));
            continue;
        }
        for (const PartialPaymentSplit& part : payment.split)
            out.append(splitElement(part.method, part.amount));
    }
    return out;
}

// Counts parts, not distinct methods, so two Pix parts give "mixed", and so does an empty split. A
// single part must have "method", since at() throws when the key is absent.
QString methodOf(const QList<Json>& split) {
    if (split.size() == 1) return json::toQString(split.first().at("method"));
    return QStringLiteral("mixed");
}

QString tableCaption(const RestaurantTableModel& table) {
    // A walk-in is named by its order, as its table number says nothing to the user; before an
    // order exists it reads "novo".
    if (!table.isAvulso) return QStringLiteral("Mesa ") + QString::number(table.number);
    return QStringLiteral("Avulso ") + (table.orderId
                                            ? QStringLiteral("#") + QString::number(*table.orderId)
                                            : QStringLiteral("novo"));
}

QString closeTitle(const RestaurantTableModel& table) {
    if (!table.isAvulso)
        return QStringLiteral("Fechar Mesa ") + QString::number(table.number) + QStringLiteral("?");
    return QStringLiteral("Fechar pedido avulso ") +
           (table.orderId ? QStringLiteral("#") + QString::number(*table.orderId) : QString()) +
           QStringLiteral("?");
}

QString chargeDescription(const RestaurantTableModel& table, const QString& label) {
    return QStringLiteral("Mesa ") + QString::number(table.number) + QStringLiteral(" — ") + label;
}

QString approvedChargeText(double valor, const std::optional<QString>& bandeira,
                           const std::optional<QString>& nsu) {
    // The leading :: names the global function, not this one. The result takes the NSU before the
    // brand, the reverse of the parameters here; both have the same type, so a swap would compile
    // unnoticed.
    return ::approvedChargeText(PinpdvChargeResult{valor, nsu, bandeira});
}

QString unitsBadge(qint64 units) {
    return QString::number(units) + QLatin1Char(' ') +
           (units == 1 ? QStringLiteral("item") : QStringLiteral("itens"));
}

void showNotice(const QString& title, const QString& message, NoticeTone tone, bool atTop) {
    AppSnackbarRequest request;
    request.title = title;
    request.message = message;
    request.snackPosition = atTop ? SnackPosition::top : SnackPosition::bottom;
    // A plain notice leaves both colours unset, so the request's own defaults apply.
    if (tone != NoticeTone::plain) {
        request.backgroundColor =
            tone == NoticeTone::success ? QColor(0xFF4CAF50) : QColor(0xFFF44336);
        request.colorText = QColor(Qt::white);
    }
    showAppSnackbar(request);
}

}  // namespace TablePaymentRules
