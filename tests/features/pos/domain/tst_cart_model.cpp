/*
 * Checks how cart lines and payment replies are turned into JSON and back, with no back end
 * involved. The writing tests build a CartModel by hand, pass it to cartModelToOrderItemJson or
 * toJson and compare the result, mostly as text, so that key order counts too. The reading tests
 * give fromJson values of the wrong type, missing keys and foreign list entries and check what is
 * kept, defaulted or dropped. The tests share no state; the helpers return a fresh value on each
 * call.
 */
#include <QtTest>

#include "features/pos/domain/models/cart_model.h"
#include "features/pos/domain/models/partial_payment_model.h"
#include "features/pos/domain/models/waiter_payment_note_model.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace CartModelTest {

namespace {

// Dereferences the parse result, so the text must be valid JSON. Expected texts go through here
// and back through toText, which removes the line breaks and indentation of the literals but keeps
// their key order.
Json parsed(const char* text) {
    return *json::parse(text);
}

// The price stays optional so that a record without one can be built for the total.
AddOns addOn(qint64 id, const char* name, std::optional<double> price) {
    AddOns a;
    a.id = id;
    a.name = QString::fromUtf8(name);
    a.price = price;
    return a;
}

// Sets name and type alone; the id, min, max and required of such a choice are unset and appear as
// null in the order item.
Variation chosen(const char* name, const char* type) {
    Variation v;
    v.name = QString::fromUtf8(name);
    v.type = QString::fromUtf8(type);
    return v;
}

// A line with every optional part present. The discount of 2.5 is the gap between the price of
// 25.0 and the discounted 22.5, and the price is for one unit although the quantity is 3.
CartModel pizzaLine() {
    CartModel line;
    line.product.id = 42;
    line.product.name = QStringLiteral("Pizza");
    line.product.tax = 10;
    line.price = 25.0;
    line.discounted_price = 22.5;
    line.discount_amount = 2.5;
    line.quantity = 3;
    line.variation = {chosen("Borda", "Catupiry-Cheddar"), chosen("Tamanho", "Grande")};
    // The second selection has neither id nor quantity. It is not dropped: the order item writes
    // null in add_on_ids and 1 in add_on_qtys, so both arrays keep the same length and their
    // positions match.
    line.add_on_ids = {CartModel::AddOn{7, 2}, CartModel::AddOn{std::nullopt, std::nullopt}};
    line.add_ons = {addOn(7, "Bacon", 4.0)};
    line.note = QStringLiteral("sem cebola");
    return line;
}

}  // namespace

// The line format every order taken from a cart sends: the order item in its exact key order,
// the line's own JSON and the lenient replies of the POS endpoints.
class TestCartModel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void anOrderItemIsWrittenKeyByKey() {
        // The variant array holds just the type of the first variation, hyphen included; "Grande"
        // appears under variation alone.
        QCOMPARE(json::toText(cartModelToOrderItemJson(pizzaLine())),
                 json::toText(parsed(R"({"food_id":42,"item_campaign_id":null,"price":25.0,
                  "quantity":3,"variant":["Catupiry-Cheddar"],
                  "variation":[{"variation_id":null,"name":"Borda","type":"Catupiry-Cheddar",
                                "min":null,"max":null,"required":null},
                               {"variation_id":null,"name":"Tamanho","type":"Grande",
                                "min":null,"max":null,"required":null}],
                  "discount_amount":2.5,"tax_amount":2.5,"add_on_ids":[7,null],
                  "add_on_qtys":[2,1],"note":"sem cebola"})")));
    }

    void aBareLineLeavesOutNoteAndFlavours() {
        CartModel line;
        line.product.id = 1;
        line.price = 10;
        line.discounted_price = 10;
        // The note is set but empty, which is not the same as unset: toJson tells the two apart,
        // as the checks below show.
        line.note = QString();
        const Json item = cartModelToOrderItemJson(line);
        // With no variation chosen, variant is still an array with one empty text, while variation
        // is an empty list.
        QCOMPARE(json::toText(item["variant"]), QStringLiteral(R"([""])"));
        QVERIFY(item["variation"].empty());
        QCOMPARE(item["tax_amount"].get<double>(), 0.0);
        QVERIFY(!item.contains("note"));
        QVERIFY(!item.contains("flavors"));
        // The line's own JSON always writes the note, and the flavours only when it has a list.
        const Json own = line.toJson();
        QVERIFY(own["note"].is_string());
        CartModel noNote = line;
        // An unset note becomes null in the line's own JSON, whereas the empty one above stays a
        // string.
        noNote.note.reset();
        QVERIFY(noNote.toJson()["note"].is_null());
        QVERIFY(!noNote.toJson().contains("flavors"));
        QCOMPARE(own["is_campaign"].get<bool>(), false);
    }

    void aMultiFlavourLineCarriesItsFlavours() {
        CartModel line;
        line.product.id = 9;
        line.price = 45;
        line.discounted_price = 45;
        // Two flavours of 1/3 do not add up to a whole; the fractions are plain text and are
        // passed on as given.
        line.flavors = QList<CartFlavor>{
            CartFlavor{10, QStringLiteral("Calabresa"), 40, QStringLiteral("1/3"), std::nullopt},
            CartFlavor{11, QStringLiteral("Atum"), 50, QStringLiteral("1/3"),
                       QStringLiteral("sem cebola")}};
        const Json item = cartModelToOrderItemJson(line);
        // A flavour without a note writes null, unlike the order item itself, which leaves its
        // empty note out.
        QCOMPARE(json::toText(item["flavors"]),
                 json::toText(parsed(R"([{"food_id":10,"name":"Calabresa","price":40.0,
                    "fraction":"1/3","note":null},{"food_id":11,"name":"Atum","price":50.0,
                    "fraction":"1/3","note":"sem cebola"}])")));
        QCOMPARE(item["discount_amount"].get<double>(), 0.0);
        const Json own = line.toJson();
        // Collects the keys in the order the object yields them, so the comparison below also
        // fails when a key moves. The note is among them although this line never set one.
        const QStringList keys = [&] {
            QStringList out;
            for (const auto& [key, value] : own.items()) out.append(QString::fromStdString(key));
            return out;
        }();
        QCOMPARE(keys, QStringList({"price", "discounted_price", "variation", "discount_amount",
                                    "quantity", "add_on_ids", "add_ons", "is_campaign", "note",
                                    "flavors", "product"}));
    }

    void addOnsTotalCountsOneUnit() {
        // The line's quantity of 3 must not enter the sum: the result is 8.0 and not 24.0.
        CartModel line = pizzaLine();
        // Bacon 4.00 × 2; the selection without an id finds no record and adds nothing.
        QCOMPARE(line.addOnsTotal(), 8.0);
        // A selection without a quantity counts once, so Bacon adds 4.00 × 1. Id 99 has no record
        // among add_ons, so its quantity of 3 adds nothing.
        line.add_on_ids = {CartModel::AddOn{7, std::nullopt}, CartModel::AddOn{99, 3}};
        QCOMPARE(line.addOnsTotal(), 4.0);
        // A record that is found but has no price counts as 0.
        line.add_ons = {addOn(7, "Bacon", std::nullopt)};
        QCOMPARE(line.addOnsTotal(), 0.0);
    }

    // The values are raw JSON fragments, so the quotes matter: the text "1" is active just like
    // the number, but the text "true" is not, although the bare true is.
    void partialPaymentActiveFlag_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("active");
        QTest::newRow("text 1") << R"("1")" << true;
        QTest::newRow("number 1") << "1" << true;
        QTest::newRow("true") << "true" << true;
        QTest::newRow("number 1.0") << "1.0" << true;
        QTest::newRow("number 0") << "0" << false;
        QTest::newRow("text 0") << R"("0")" << false;
        QTest::newRow("false") << "false" << false;
        QTest::newRow("text true") << R"("true")" << false;
        QTest::newRow("null") << "null" << false;
        QTest::newRow("absent") << QString() << false;
    }
    void partialPaymentActiveFlag() {
        QFETCH(QString, value);
        QFETCH(bool, active);
        // An empty value stands for a payment without the active key, which is a different case
        // from an explicit null.
        const QString text = value.isEmpty()
                                 ? QStringLiteral(R"({"id":"12"})")
                                 : QStringLiteral(R"({"id":"12","active":%1})").arg(value);
        const PartialPayment payment = PartialPayment::fromJson(*json::parse(text.toStdString()));
        QCOMPARE(payment.active, active);
        QCOMPARE(payment.id, std::optional<qint64>(12));
    }

    void repliesAreReadLeniently() {
        // Mixes usable and unusable values in one reply to show that a bad field costs that field
        // and not the whole summary.
        const PartialPaymentSummary summary = PartialPaymentSummary::fromJson(parsed(
            R"({"order_id":"77","order_total":"120.50","total_paid":20,"remaining":"x",
                "payments":[{"id":"abc","amount":"20","payment_method":null,
                             "created_at":"2026-03-01T12:00:00Z",
                             "split":[{"method":"pix","amount":"20","note":""},7]},
                            "not a payment"]})"));
        QCOMPARE(summary.order_id, 77);
        QCOMPARE(summary.order_total, 120.5);
        // The text "x" is no number, so the amount falls back to 0.
        QCOMPARE(summary.remaining, 0.0);
        // The bare text in the payments list is skipped, while the payment with the unreadable id
        // is kept without an id.
        QCOMPARE(summary.payments.size(), 1);
        const PartialPayment& payment = summary.payments.first();
        QVERIFY(!payment.id);
        QCOMPARE(payment.payment_method, QString());
        QVERIFY(payment.created_at && payment.created_at->isValid());
        // The 7 in the split list is no object and is dropped; the pix entry remains, its amount
        // read from text.
        QCOMPARE(payment.split.size(), 1);
        // An empty note is not written back.
        QCOMPARE(json::toText(payment.split.first().toJson()),
                 QStringLiteral(R"({"method":"pix","amount":20.0})"));

        const WaiterPaymentNoteModel bare =
            WaiterPaymentNoteModel::fromJson(parsed(R"({"id":3,"confirmed_at":null})"));
        // A note without a status counts as requested.
        QCOMPARE(bare.status, QStringLiteral("requested"));
        QVERIFY(!bare.confirmed_at);
        QVERIFY(!bare.total_amount);
        // A date without a time is enough for confirmed_at, and the numeric table number is turned
        // into text.
        const WaiterPaymentNoteModel saved = WaiterPaymentNoteModel::fromJson(parsed(
            R"({"id":3,"status":"saved","total_amount":"55.9","confirmed_at":"2026-03-01",
                "table_number":12})"));
        QCOMPARE(saved.total_amount, std::optional<double>(55.9));
        QVERIFY(saved.confirmed_at);
        QCOMPARE(saved.table_number, std::optional<QString>(QStringLiteral("12")));
    }

    // A text that reads as infinity is no amount: it must not reach a total or a booking.
    void anAmountThatIsNoFiniteNumberDoesNotRead() {
        // "1e999" is beyond the range of a double, so it must be treated like "inf". The summary's
        // totals fall back to 0, while the note's optional amount stays unset.
        const PartialPaymentSummary summary = PartialPaymentSummary::fromJson(
            parsed(R"({"order_total":"inf","total_paid":"1e999"})"));
        QCOMPARE(summary.order_total, 0.0);
        QCOMPARE(summary.total_paid, 0.0);
        QVERIFY(
            !WaiterPaymentNoteModel::fromJson(parsed(R"({"total_amount":"inf"})")).total_amount);
    }
};

}  // namespace CartModelTest

QTEST_GUILESS_MAIN(CartModelTest::TestCartModel)
#include "tst_cart_model.moc"
