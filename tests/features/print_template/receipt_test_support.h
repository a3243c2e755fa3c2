/*
 * Supplies orders, items, fees and golden texts to receipt tests and compares a built receipt with
 * its golden text. The delivery and take-away orders are parsed from JSON through fromJson(),
 * while the table order is filled field by field. An order's amounts agree with those of its
 * items, so a changed price has to be carried into the totals and into the golden texts that print
 * it. Nothing here calls pinTimeZone(), so a test has to do so before it formats times.
 */
#pragma once

#include <QFile>
#include <QtTest>

#include <ctime>

#include "features/order/domain/models/order_details_model.h"
#include "features/order/domain/models/order_model.h"
#include "features/print_template/helpers/table_receipt_input.h"
#include "util/json.h"

// The fixtures and golden texts that the receipt tests share. The golden texts beside the tests
// were laid out by hand from the layout rules; a test compares the built text with them line by
// line, so a failure names the first line that differs.
namespace ReceiptTestSupport {

// Three hours behind UTC, as the restaurant's own clock.
inline void pinTimeZone() {
    // POSIX counts this offset westward, so the 3 means three hours behind UTC and <-03> is just
    // the zone's name: 12:07 UTC reads as 09:07.
    qputenv("TZ", "<-03>3");
    // Makes the C library read TZ again; a zone it had already loaded could otherwise stay in
    // force.
    tzset();
}

inline QString golden(const QString& name) {
    QFile file(qEnvironmentVariable("QUELLIX_SOURCE_DIR") +
               QStringLiteral("/tests/features/print_template/helpers/golden/") + name);
    // A file that can't be opened yields a marker text, so the comparison fails with the file's
    // name in its message. An unset source directory ends here too, as the path then starts at the
    // root.
    if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("<missing golden %1>").arg(name);
    return QString::fromUtf8(file.readAll());
}

// Line by line, with the line number and both lines on a difference, then the whole text.
inline bool sameText(const QString& actual, const QString& expected, QString& why) {
    const QStringList a = actual.split(QLatin1Char('\n'));
    const QStringList e = expected.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < qMax(a.size(), e.size()); ++i) {
        const QString left = i < a.size() ? a[i] : QStringLiteral("<none>");
        const QString right = i < e.size() ? e[i] : QStringLiteral("<none>");
        if (left != right) {
            // Passing both lines to one arg() fills their places in a single pass, so a %3 inside
            // the built line stays as it is.
            why = QStringLiteral("line %1:\n built   [%2]\n golden  [%3]").arg(i).arg(left, right);
            return false;
        }
    }
    return true;
}

// A macro, because QVERIFY2 returns from the function it is written in: here that is the test
// itself, which has to return void. In a helper function the test would go on after the failure.
#define RECEIPT_COMPARE(actual, goldenName)                                                       \
    do {                                                                                          \
        QString why_;                                                                             \
        QVERIFY2(                                                                                 \
            ReceiptTestSupport::sameText((actual), ReceiptTestSupport::golden(goldenName), why_), \
            qPrintable(why_));                                                                    \
    } while (false)

// A delivery order paid in cash with change, a discount and two fees.
inline OrderModel deliveryOrder() {
    // The amounts add up with deliveryItems(): 56 + 60 + 79.9 + 15 = 210.9, less 10 of discount,
    // plus 2.5 and 7 is 210.4. From 230 in cash that leaves 19.6, which troco holds as a string
    // while order_amount is a number.
    return OrderModel::fromJson(Json::parse(R"({
        "id": 1042, "created_at": "2025-03-05T12:07:00Z", "order_type": "delivery",
        "customer": {"f_name": "Maria", "l_name": "Souza", "phone": "11987654321"},
        "delivery_address": {"contact_person_name": "Maria", "contact_person_number": "119",
            "address": "Avenida Brigadeiro Faria Lima, 1811 - Jardim Paulistano",
            "road": "Rua Funchal", "house": "12", "floor": ""},
        "order_note": "Sem talheres", "order_amount": 210.4, "restaurant_discount_amount": 10,
        "coupon_discount_amount": 0, "total_tax_amount": 0, "additional_charge": 2.5,
        "delivery_charge": 7, "dm_tips": 0, "troco": "19.6", "payment_method": "cash_on_delivery",
        "offline_payment": {"method_id": "1", "method_name": "Dinheiro",
            "input": [{"user_input": "troco_para", "user_data": "230"}]}
    })"));
}

inline QList<OrderDetailsModel> deliveryItems() {
    // The first line is 2 x 25 plus 6 of add-ons counted once, 56. The second has two halves, one
    // with spaces around its note; the third a name of 39 characters and a flavour without a
    // fraction; the fourth has a food_id but no food_details to take a name from.
    const Json lines = Json::parse(R"([
        {"food_details": {"name": "X-Burger"}, "price": 25, "quantity": 2,
         "total_add_on_price": 6,
         "add_ons": [{"name": "Bacon", "price": 3, "quantity": 1}],
         "variation": [{"name": "Ponto", "type": "single", "values": [{"label": "Ao ponto"}]}]},
        {"food_details": {"name": "Meio a Meio"}, "price": 60, "quantity": 1,
         "variation": [{"type": "GG", "price": 0}],
         "flavors": [{"name": "Calabresa", "fraction": "1/2"},
                     {"name": "Portuguesa", "fraction": "1/2", "note": " sem cebola "}]},
        {"food_details": {"name": "Pizza Grande Especial da Casa com Borda"}, "price": 79.9,
         "quantity": 1, "flavors": [{"name": "Frango"}]},
        {"food_id": 77, "price": 5, "quantity": 3}
    ])");
    QList<OrderDetailsModel> out;
    for (const Json& line : lines) out.append(OrderDetailsModel::fromJson(line));
    return out;
}

// A take-away order from the marketplace, paid online.
inline OrderModel ifoodOrder() {
    // The date has neither a T nor a zone mark, unlike the delivery order's, and customer and
    // address are absent. The 13 is the 2 x 6.5 of ifoodItems().
    return OrderModel::fromJson(Json::parse(R"({
        "id": 2001, "created_at": "2025-07-01 19:30:00", "order_type": "take_away",
        "eat_in": false, "order_amount": 13, "payment_method": "digital_payment",
        "created_via": "ifood", "ifood_pickup_code": "1234"
    })"));
}

inline QList<OrderDetailsModel> ifoodItems() {
    return {OrderDetailsModel::fromJson(Json::parse(
        R"({"food_details": {"name": "Coca-Cola 350ml"}, "price": 6.5, "quantity": 2})"))};
}

inline TableReceiptItem caipirinha() {
    TableReceiptItem item;
    item.productName = QStringLiteral("Caipirinha");
    item.quantity = 2;
    // 2 x 18 plus 4 of add-ons makes 40, this line's share of the subtotal in tableOrder().
    item.discountedPrice = 18;
    item.totalAddOnPrice = 4;
    item.note = QStringLiteral("pouco açúcar");
    item.addOnNames = {QStringLiteral("1x Dose extra")};
    item.variationNames = {QStringLiteral("Limão")};
    return item;
}

inline TableReceiptItem threeFlavours() {
    TableReceiptItem item;
    // quantity keeps the default of its type; the subtotal in tableOrder() counts the 89.9 once.
    item.productName = QStringLiteral("Três Sabores");
    item.discountedPrice = 89.9;
    item.flavorSplit = {{QStringLiteral("Mussarela"), {}},
                        {QStringLiteral("Calabresa"), QStringLiteral("bem passada")},
                        {QStringLiteral("Frango"), {}}};
    return item;
}

inline TableReceiptItem picanha() {
    TableReceiptItem item;
    item.productName = QStringLiteral("Picanha na chapa");
    item.discountedPrice = 120;
    item.note = QStringLiteral("mal passada");
    return item;
}

inline TableReceiptItem water() {
    TableReceiptItem item;
    item.productName = QStringLiteral("Água sem gás");
    item.discountedPrice = 5;
    item.removed = true;
    return item;
}

// Table 12 with a removed line, a discount and change.
inline TableReceiptOrder tableOrder() {
    TableReceiptOrder order;
    order.tableNumber = 12;
    // The removed line stands between kept ones, so its place in the list matters to the text that
    // is built.
    order.items = {caipirinha(), threeFlavours(), water(), picanha()};
    order.orderNote = QStringLiteral("[MESA 12]   sem gelo");
    // 40 + 89.9 + 120 = 249.9, without the 5 of the removed water; less 9.9 that gives 240. The
    // fees of tableFees() are not in this total.
    order.subtotal = 249.9;
    order.discount = 9.9;
    order.total = 240;
    order.createdAt = QDateTime::fromString(QStringLiteral("2025-03-05T21:45:00Z"), Qt::ISODate);
    order.createdBy = QStringLiteral("Carlos");
    order.troco = 20.01;
    return order;
}

inline QList<TableReceiptFee> tableFees() {
    // A percentage, an amount and a fee of zero. 10 percent of the 249.9 subtotal is 24.99; with
    // 15 and the total of 240 that makes 279.99, and the order's troco of 20.01 brings it to 300.
    return {{QStringLiteral("Taxa de serviço"), TableReceiptFee::Kind::percent, 10},
            {QStringLiteral("Couvert"), TableReceiptFee::Kind::value, 15},
            {QStringLiteral("Taxa zero"), TableReceiptFee::Kind::value, 0}};
}

}  // namespace ReceiptTestSupport
