/*
 * Checks how the order records are read from JSON and written back. Rows hold small JSON values;
 * each test passes one to a model's fromJson and looks at the fields, or expects a JsonReadError
 * when a value has the wrong kind. Some keys are lenient and turn a bad value into an absent
 * field, while others reject the whole record, and the tests fix which key belongs to which group.
 * The tests of toJson compare the full key list, so adding, dropping or moving a key in a model
 * shows up here.
 */
#include <QtTest>

#include "features/order/domain/models/order_cancellation_body_model.h"
#include "features/order/domain/models/order_details_model.h"
#include "features/order/domain/models/order_model.h"
#include "features/order/domain/models/paginated_order_model.h"
#include "features/subscription/domain/models/subscription_model.h"
#include "support/test_metatypes.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace OrderModelTest {

namespace {

// Building the rows from text keeps 12, 12.0 and "12" apart as integer, fraction and text. Several
// rows depend on exactly that difference.
Json parse(const char* text) {
    return Json::parse(text);
}

// Returns the keys in the order in which the object is walked. The expected lists are not
// alphabetical, so the comparisons hold only while Json keeps the keys in the order they were
// inserted.
QStringList keysOf(const Json& object) {
    QStringList keys;
    for (auto it = object.begin(); it != object.end(); ++it)
        keys.append(QString::fromStdString(it.key()));
    return keys;
}

}  // namespace

// The order's JSON format: what each key accepts, what a bad value does to the record, and the
// keys and their order when the record is written back.
class TestOrderModel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void lenientTextFields_data() {
        QTest::addColumn<Json>("order");
        QTest::addColumn<QString>("field");
        // An absent field is expected as an invalid QVariant, which differs from a valid one
        // holding 0 or empty text.
        QTest::addColumn<QVariant>("expected");  // invalid: the field stays absent

        QTest::newRow("table number as number")
            << parse(R"({"table_number": 12})") << "table" << QVariant(12LL);
        QTest::newRow("table number as text")
            << parse(R"({"table_number": "12"})") << "table" << QVariant(12LL);
        // The whole text has to be a number. The digits at the start of "12a" are not taken as 12,
        // and the order is still read, just without a table number.
        QTest::newRow("table number with letters")
            << parse(R"({"table_number": "12a"})") << "table" << QVariant();
        QTest::newRow("table number as fraction")
            << parse(R"({"table_number": 12.5})") << "table" << QVariant();
        // 12.0 is whole in value but arrives as a fraction, and the kind decides: the field stays
        // absent like 12.5. The id key is stricter, since 3.0 there rejects the whole order.
        QTest::newRow("table number as a whole fraction")
            << parse(R"({"table_number": 12.0})") << "table" << QVariant();
        // Blanks around the digits are accepted, in contrast to letters.
        QTest::newRow("table number as text with blanks")
            << parse(R"({"table_number": " 12 "})") << "table" << QVariant(12LL);
        QTest::newRow("troco as number") << parse(R"({"troco": 50})") << "troco" << QVariant(50.0);
        QTest::newRow("troco as text") << parse(R"({"troco": "50"})") << "troco" << QVariant(50.0);
        // Only a decimal point is understood. "50,5" is dropped as a whole and not cut down to 50.
        QTest::newRow("troco with decimal comma")
            << parse(R"({"troco": "50,5"})") << "troco" << QVariant();
        QTest::newRow("troco with letters")
            << parse(R"({"troco": "cinquenta"})") << "troco" << QVariant();
        QTest::newRow("troco as a boolean") << parse(R"({"troco": true})") << "troco" << QVariant();
        // Many number parsers accept "inf" as a valid value. Here it must not get through as an
        // amount.
        QTest::newRow("troco as infinity") << parse(R"({"troco": "inf"})") << "troco" << QVariant();
        // An id that arrives as a number is turned into text, because the field holds a string.
        QTest::newRow("ifood display id as number") << parse(R"({"ifood_display_id": 4821})")
                                                    << "ifood" << QVariant(QStringLiteral("4821"));
        QTest::newRow("finalized_at stands in")
            << parse(R"({"finalized_at": "2024-05-01 10:00:00"})") << "finalized"
            << QVariant(QStringLiteral("2024-05-01 10:00:00"));
        QTest::newRow("finalized wins over finalized_at")
            << parse(
                   R"({"finalized": "2024-05-02 10:00:00", "finalized_at": "2024-05-01 10:00:00"})")
            << "finalized" << QVariant(QStringLiteral("2024-05-02 10:00:00"));
        // A null counts like a missing key, so finalized_at is still used. The row above shows
        // that a real value in finalized comes first.
        QTest::newRow("finalized null, finalized_at read")
            << parse(R"({"finalized": null, "finalized_at": "2024-05-01 10:00:00"})") << "finalized"
            << QVariant(QStringLiteral("2024-05-01 10:00:00"));
    }
    void lenientTextFields() {
        QFETCH(Json, order);
        QFETCH(QString, field);
        QFETCH(QVariant, expected);
        const OrderModel o = OrderModel::fromJson(order);
        QVariant got;
        // got stays invalid unless the named field is present. A new name in the rows needs its
        // own branch here, or its value is not looked at.
        if (field == "table" && o.tableNumber) got = QVariant(*o.tableNumber);
        if (field == "troco" && o.troco) got = QVariant(*o.troco);
        if (field == "ifood" && o.ifoodDisplayId) got = QVariant(*o.ifoodDisplayId);
        if (field == "finalized" && o.finalized) got = QVariant(*o.finalized);
        QCOMPARE(got, expected);
    }

    void orderProof_data() {
        QTest::addColumn<Json>("order");
        QTest::addColumn<bool>("present");
        QTest::addColumn<QStringList>("names");

        QTest::newRow("absent") << parse("{}") << false << QStringList();
        QTest::newRow("null") << parse(R"({"order_proof": null})") << false << QStringList();
        // The text "null" means no proof. It must not become a list with a file called null.
        QTest::newRow("the text null")
            << parse(R"({"order_proof": "null"})") << false << QStringList();
        // Here the list arrives as text that itself holds JSON. The nested braces build an object
        // with one string value, so the quotes inside need to be escaped just once.
        QTest::newRow("JSON text of a list") << Json{{"order_proof", "[\"a.png\",\"b.png\"]"}}
                                             << true << QStringList{"a.png", "b.png"};
        QTest::newRow("a list") << parse(R"({"order_proof": ["a.png", "b.png"]})") << true
                                << QStringList{"a.png", "b.png"};
        QTest::newRow("a single name")
            << parse(R"({"order_proof": "a.png"})") << true << QStringList{"a.png"};
        // A lone number is accepted and becomes the name "5". The same number inside a list makes
        // the order unreadable, as a row of unreadableOrders shows.
        QTest::newRow("a number") << parse(R"({"order_proof": 5})") << true << QStringList{"5"};
    }
    void orderProof() {
        QFETCH(Json, order);
        QFETCH(bool, present);
        QFETCH(QStringList, names);
        const OrderModel o = OrderModel::fromJson(order);
        QCOMPARE(o.orderProof.has_value(), present);
        // The names are compared only when a list is expected, since an absent one has nothing to
        // read. An empty names column therefore says nothing about the other rows.
        if (present) QCOMPARE(*o.orderProof, names);
    }

    void unreadableOrders_data() {
        QTest::addColumn<Json>("order");
        // order_amount does not take text, while troco does: "50" is read there as 50.0. Being
        // lenient is a matter of the single key and not of amounts in general.
        QTest::newRow("amount as text") << parse(R"({"order_amount": "45.90"})");
        // The flag has to be a JSON boolean; neither 1 nor "1" is taken for true.
        QTest::newRow("eat_in as 1") << parse(R"({"eat_in": 1})");
        QTest::newRow("eat_in as text 1") << parse(R"({"eat_in": "1"})");
        QTest::newRow("id as fraction") << parse(R"({"id": 3.0})");
        QTest::newRow("id as text") << parse(R"({"id": "3"})");
        QTest::newRow("status as number") << parse(R"({"order_status": 1})");
        // An error in a nested record is not confined to it: one bad customer id makes the whole
        // order unreadable. The rows for the delivery man, the payments and the offline payment
        // check the same.
        QTest::newRow("customer id as text") << parse(R"({"customer": {"id": "7"}})");
        QTest::newRow("delivery man name as number") << parse(R"({"delivery_man": {"f_name": 1}})");
        QTest::newRow("proof list with a number") << parse(R"({"order_proof": ["a.png", 5]})");
        QTest::newRow("payments not objects") << parse(R"({"payments": [1]})");
        QTest::newRow("offline data note as number")
            << parse(R"({"offline_payment": {"data": {"admin_note": 3}}})");
        QTest::newRow("address as text") << parse(R"({"delivery_address": "Rua A"})");
        QTest::newRow("not an object") << parse(R"([1, 2])");
    }
    void unreadableOrders() {
        QFETCH(Json, order);
        // Passes only if a JsonReadError is thrown. A normal return or an unrelated exception type
        // fails the row.
        QVERIFY_THROWS_EXCEPTION(JsonReadError, OrderModel::fromJson(order));
    }

    void defaultsAndFlags() {
        const OrderModel empty = OrderModel::fromJson(parse("{}"));
        QCOMPARE(empty.additionalCharge, 0.0);
        QVERIFY(!empty.deliveryCharge);
        QVERIFY(!empty.taxStatus);
        // Just the text "included" switches the flag on. Any other value tried here, even the
        // number 1, leaves it false without an error, unlike eat_in.
        QVERIFY(OrderModel::fromJson(parse(R"({"tax_status": "included"})")).taxStatus);
        QVERIFY(!OrderModel::fromJson(parse(R"({"tax_status": "excluded"})")).taxStatus);
        QVERIFY(!OrderModel::fromJson(parse(R"({"tax_status": 1})")).taxStatus);
        // Integers are numbers too.
        QCOMPARE(*OrderModel::fromJson(parse(R"({"order_amount": 45})")).orderAmount, 45.0);
    }

    void offlinePaymentChangeFor() {
        // The method id is given as the number 1 and read as text. Two inputs carry the same name,
        // and inputValue must give "100" although the one before it is empty; the "x" under
        // method_fields is not a candidate.
        const OrderModel o = OrderModel::fromJson(parse(R"({"offline_payment": {
            "data": {"method_id": 1, "method_name": "Dinheiro", "status": "pending"},
            "input": [{"user_input": "troco_para", "user_data": ""},
                      {"user_input": "troco_para", "user_data": "100"}],
            "method_fields": [{"input_name": "troco_para", "input_data": "x"}]}})"));
        QVERIFY(o.offlinePayment);
        QCOMPARE(o.offlinePayment->methodId, QStringLiteral("1"));
        QCOMPARE(o.offlinePayment->inputValue(), QStringLiteral("100"));
        // An empty object still makes an offline payment record, only without an input value.
        // Callers therefore have to check both levels.
        const OrderModel none = OrderModel::fromJson(parse(R"({"offline_payment": {}})"));
        QVERIFY(none.offlinePayment);
        QVERIFY(!none.offlinePayment->inputValue());
    }

    void writtenBackInTheOrderGiven() {
        // The input has several keys that do not come back out: payment_method_label, troco,
        // delivery_man and offline_payment are missing from the expected list. Writing an order
        // and reading it again is therefore not a full copy.
        const OrderModel o = OrderModel::fromJson(parse(R"({
            "id": 7, "order_amount": 45.9, "payment_method": "cash_on_delivery",
            "payment_method_label": "dinheiro", "troco": "4.10", "tax_status": "included",
            "finalized_at": "2024-05-01 10:00:00", "table_number": "3",
            "delivery_man": {"id": 2, "f_name": "Rui"},
            "offline_payment": {"data": {"method_id": "1"}},
            "delivery_address": {"address": "Rua A", "latitude": -23.5},
            "customer": {"id": 9, "f_name": "Ana"},
            "payments": [{"id": 1, "amount": 10}], "order_proof": ["a.png"]})"));
        const Json out = o.toJson();
        // Keys the input never had, such as otp or cutlery, are listed too: plain fields are
        // written even without a value. The order of this list is part of the check.
        const QStringList expected{"id",
                                   "order_amount",
                                   "coupon_discount_amount",
                                   "coupon_discount_title",
                                   "payment_status",
                                   "order_status",
                                   "total_tax_amount",
                                   "payment_method",
                                   "order_note",
                                   "order_type",
                                   "eat_in",
                                   "created_via",
                                   "ifood_display_id",
                                   "ifood_pickup_code",
                                   "table_number",
                                   "created_at",
                                   "updated_at",
                                   "delivery_charge",
                                   "matched_neighborhood",
                                   "schedule_at",
                                   "otp",
                                   "pending",
                                   "accepted",
                                   "confirmed",
                                   "processing",
                                   "handover",
                                   "picked_up",
                                   "delivered",
                                   "finalized",
                                   "canceled",
                                   "refund_requested",
                                   "refunded",
                                   "delivery_address",
                                   "scheduled",
                                   "restaurant_discount_amount",
                                   "restaurant_name",
                                   "restaurant_address",
                                   "restaurant_phone",
                                   "restaurant_lat",
                                   "restaurant_lng",
                                   "restaurant_logo",
                                   "food_campaign",
                                   "details_count",
                                   "customer",
                                   "dm_tips",
                                   "processing_time",
                                   "subscription_id",
                                   "cutlery",
                                   "unavailable_item_note",
                                   "delivery_instruction",
                                   "additional_charge",
                                   "order_proof",
                                   "payments",
                                   "is_guest",
                                   "extra_packaging_amount",
                                   "ref_bonus_amount"};
        QCOMPARE(keysOf(out), expected);
        // Values go out in one settled form: finalized_at is written under finalized, the table
        // number "3" as the number 3, and the latitude -23.5 as text.
        QCOMPARE(out["finalized"], Json("2024-05-01 10:00:00"));
        QCOMPARE(out["table_number"], Json(3));
        QCOMPARE(out["delivery_address"]["latitude"], Json("-23.5"));
        // The customer was given two keys and is written with eight. The payment below likewise
        // grows from two keys to seven.
        QCOMPARE(keysOf(out["customer"]), (QStringList{"id", "f_name", "l_name", "phone", "email",
                                                       "image", "created_at", "updated_at"}));
        QCOMPARE(keysOf(out["payments"][0]),
                 (QStringList{"id", "order_id", "amount", "payment_status", "payment_method",
                              "created_at", "updated_at"}));

        // Without the optional records their keys are left out, not written as null.
        const QStringList bare = keysOf(OrderModel::withId(1).toJson());
        QVERIFY(!bare.contains("delivery_address"));
        QVERIFY(!bare.contains("customer"));
        QVERIFY(!bare.contains("payments"));
        // order_proof is the exception among these: its key is written even when the order has no
        // proof.
        QVERIFY(bare.contains("order_proof"));
    }

    void itemLineVariations_data() {
        QTest::addColumn<Json>("line");
        QTest::addColumn<int>("newForm");
        QTest::addColumn<int>("oldForm");
        QTest::newRow("empty list") << parse(R"({"variation": []})") << 0 << 0;
        QTest::newRow("null") << parse(R"({"variation": null})") << 0 << 0;
        // The first entry decides the form for the whole list. It has no values, so both entries
        // go to oldVariation and the new list stays empty.
        QTest::newRow("first without values")
            << parse(R"({"variation": [{"type": "Grande", "price": 5}, {"type": "Borda"}]})") << 0
            << 2;
        // The second entry has null for its values but still counts as the new form, because the
        // first one has a list. Both end up in variation.
        QTest::newRow("first with values")
            << parse(
                   R"({"variation": [{"name": "Tamanho", "values": [{"label": "G"}]}, {"name": "Borda", "values": null}]})")
            << 2 << 0;
    }
    void itemLineVariations() {
        QFETCH(Json, line);
        QFETCH(int, newForm);
        QFETCH(int, oldForm);
        const OrderDetailsModel d = OrderDetailsModel::fromJson(line);
        QCOMPARE(d.variation.size(), newForm);
        QCOMPARE(d.oldVariation.size(), oldForm);
    }

    void itemLineFlavors_data() {
        QTest::addColumn<Json>("line");
        QTest::addColumn<int>("count");  // -1: absent
        // Empty text means no flavors at all, -1 here, while the text "[]" is a present list with
        // no entries, 0. The two must stay distinct.
        QTest::newRow("empty text") << parse(R"({"flavors": ""})") << -1;
        QTest::newRow("null") << parse(R"({"flavors": null})") << -1;
        QTest::newRow("text of an empty list") << parse(R"({"flavors": "[]"})") << 0;
        QTest::newRow("empty list") << parse(R"({"flavors": []})") << 0;
        QTest::newRow("text of two")
            << Json{{"flavors",
                     "[{\"name\":\"Calabresa\",\"price\":\"30.5\",\"fraction\":\"1/2\"},"
                     "{\"name\":\"Mussarela\",\"price\":\"x\"}]"}}
            << 2;
        // A single object is not wrapped into a list. The field stays absent and the line is still
        // readable.
        QTest::newRow("an object") << parse(R"({"flavors": {"name": "Calabresa"}})") << -1;
    }
    void itemLineFlavors() {
        QFETCH(Json, line);
        QFETCH(int, count);
        const OrderDetailsModel d = OrderDetailsModel::fromJson(line);
        QCOMPARE(d.flavors ? int(d.flavors->size()) : -1, count);
        // Just the row with two flavors has prices to look at. The text "30.5" is read as a number
        // there, and "x" loses its price without losing the flavor.
        if (count == 2) {
            QCOMPARE(*d.flavors->at(0).price, 30.5);
            QVERIFY(!d.flavors->at(1).price);  // a price that is no number stays absent
        }
    }

    void unreadableItemLines_data() {
        QTest::addColumn<Json>("line");
        // The quantity of an add-on is required, unlike most values of a line, and a missing one
        // rejects the whole line.
        QTest::newRow("add-on without quantity") << parse(R"({"add_ons": [{"name": "Bacon"}]})");
        QTest::newRow("add-on quantity with letters")
            << parse(R"({"add_ons": [{"name": "Bacon", "quantity": "dois"}]})");
        QTest::newRow("variation not a list") << parse(R"({"variation": "G"})");
        // The product's price must be a number, whereas a flavor's price may also be text.
        QTest::newRow("product price as text") << parse(R"({"food_details": {"price": "10"}})");
        // Text that cannot be parsed is an error. It is not treated like empty text, which gives
        // an absent list.
        QTest::newRow("flavors text not JSON") << Json{{"flavors", "[calabresa"}};
        QTest::newRow("quantity as fraction") << parse(R"({"quantity": 2.0})");
    }
    void unreadableItemLines() {
        QFETCH(Json, line);
        QVERIFY_THROWS_EXCEPTION(JsonReadError, OrderDetailsModel::fromJson(line));
    }

    void itemLineWrittenBack() {
        const OrderDetailsModel d = OrderDetailsModel::fromJson(parse(R"({
            "id": 1, "food_id": 5, "order_id": 7, "price": 30,
            "food_details": {"id": 5, "name": "Pizza", "price": 30},
            "variation": [{"type": "Grande", "price": 5}],
            "add_ons": [{"name": "Bacon", "price": 4, "quantity": "2"}],
            "quantity": 2, "flavors": [{"name": "Calabresa", "price": 30, "fraction": "1/2"}]})"));
        // The quantity was sent as the text "2" and is read as a number. Only text such as "dois"
        // that is no number makes the line unreadable.
        QCOMPARE(d.addOns->at(0).quantity, 2);
        const Json out = d.toJson();
        QCOMPARE(keysOf(out),
                 (QStringList{"id", "food_id", "order_id", "price", "food_details", "variation",
                              "add_ons", "discount_on_food", "discount_type", "quantity",
                              "tax_amount", "variant", "created_at", "updated_at",
                              "item_campaign_id", "total_add_on_price", "note", "flavors"}));
        // The old form is not written back.
        QCOMPARE(out["variation"], Json::array());
        QCOMPARE(keysOf(out["add_ons"][0]), (QStringList{"name", "price", "quantity"}));
        // The note was not in the input but is written for each flavor all the same, so the set of
        // keys does not depend on what was given.
        QCOMPARE(keysOf(out["flavors"][0]), (QStringList{"name", "price", "fraction", "note"}));
        QCOMPARE(out["food_details"]["name"], Json("Pizza"));
    }

    void pagesAndReasons() {
        // A page without an orders key is readable, and the missing list stays missing when
        // written back, so it can be told from an empty page. The limit is accepted as the number
        // 10 and kept as text.
        const PaginatedOrderModel withoutOrders = PaginatedOrderModel::fromJson(
            parse(R"({"total_size": 0, "limit": 10, "offset": "1"})"));
        QVERIFY(!withoutOrders.orders);
        QCOMPARE(withoutOrders.limit, QStringLiteral("10"));
        QVERIFY(!withoutOrders.toJson().contains("orders"));
        const PaginatedOrderModel page = PaginatedOrderModel::fromJson(
            parse(R"({"total_size": 31, "limit": "10", "offset": "3", "orders": [{"id": 1}]})"));
        QCOMPARE(page.orders->size(), 1);
        QCOMPARE(keysOf(page.toJson()), (QStringList{"total_size", "limit", "offset", "orders"}));
        // One order with a bad id makes the whole page unreadable; it is not skipped.
        QVERIFY_THROWS_EXCEPTION(
            JsonReadError, PaginatedOrderModel::fromJson(parse(R"({"orders": [{"id": "x"}]})")));

        const OrderCancellationBodyModel reasons = OrderCancellationBodyModel::fromJson(parse(
            R"({"total_size": 1, "limit": "30", "offset": "1", "reasons": [{"id": 2, "reason": "Sem entregador", "user_type": "restaurant", "status": 1}]})"));
        QCOMPARE(reasons.reasons.size(), 1);
        QCOMPARE(reasons.reasons[0].reason, QStringLiteral("Sem entregador"));
        // Unlike the orders of a page, the list of reasons is required.
        QVERIFY_THROWS_EXCEPTION(
            JsonReadError, OrderCancellationBodyModel::fromJson(parse(R"({"total_size": 0})")));
        // The list is present here, so it is the limit that fails: the number 30 is refused,
        // although the order page accepts a number for the same key.
        QVERIFY_THROWS_EXCEPTION(JsonReadError, OrderCancellationBodyModel::fromJson(
                                                    parse(R"({"reasons": [], "limit": 30})")));
    }

    void subscriptionKeys() {
        const SubscriptionModel s = SubscriptionModel::fromJson(parse(
            R"({"id": 3, "type": "weekly", "billing_amount": 120, "is_paused_today": false})"));
        // The integer 120 is read as a double. The keys below include those the input left out,
        // such as status and note.
        QCOMPARE(*s.billingAmount, 120.0);
        QCOMPARE(keysOf(s.toJson()),
                 (QStringList{"id", "status", "start_at", "end_at", "note", "type", "quantity",
                              "user_id", "restaurant_id", "billing_amount", "paid_amount",
                              "created_at", "updated_at", "is_paused_today"}));
        // Like eat_in on the order, the flag must be a JSON boolean, so 0 is an error and not read
        // as false.
        QVERIFY_THROWS_EXCEPTION(JsonReadError,
                                 SubscriptionModel::fromJson(parse(R"({"is_paused_today": 0})")));
    }
};

}  // namespace OrderModelTest

// No GUI is needed to read and write JSON, so the test runs with a QCoreApplication alone.
QTEST_GUILESS_MAIN(OrderModelTest::TestOrderModel)
#include "tst_order_model.moc"
