/*
 * Checks the form that edits a stored delivery order, without any back end. JSON texts are parsed
 * into models, hydrate() fills the form from them, and saveBody() turns the form into the body to
 * send; in between, tests change fields directly or through typeFee(), applyFee() and decrease().
 * saveBody() takes the order again because details such as the road come from there. The payment
 * labels and the house account's address are static lookups, tested by themselves.
 */
#include <QtTest>

#include "features/delivery_order/helpers/edit_delivery_order_form.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace EditDeliveryOrderFormTest {

namespace {

// The parse result is dereferenced unchecked, so the text has to be valid JSON.
OrderModel orderFrom(const char* text) {
    return OrderModel::fromJson(*json::parse(text));
}

QList<OrderDetailsModel> linesFrom(const char* text) {
    QList<OrderDetailsModel> lines;
    // Held in a local because a loop straight over the parsed temporary could outlive it.
    const Json parsed = json::parse(text).value();
    for (const Json& line : parsed) lines.append(OrderDetailsModel::fromJson(line));
    return lines;
}

// Contact and customer differ in name and phone, which shows whose data wins. eat_in is set
// although this is a delivery: the form keeps it, and the save body has to leave it out. The
// courier's last name is a single space, so courierText() has something to trim.
const char* deliveryOrder = R"({"id":31,"order_type":"delivery","order_status":"processing",
    "payment_method":"digital_payment","payment_method_label":"credito","order_note":"Sem pressa",
    "delivery_charge":7.5,"matched_neighborhood":"Centro","eat_in":true,
    "delivery_address":{"contact_person_name":"Rui","contact_person_number":"+55 (11) 98888-7777",
                        "address":"Rua A, 10","longitude":"-46.6","latitude":"-23.5",
                        "road":"Rua A","house":"10"},
    "customer":{"id":9,"f_name":"Ana","phone":"11999990000"},
    "delivery_man":{"id":4,"f_name":"Zé","l_name":" "}})";

// A line of the new form (with "values"), one of the old form, and one without a product.
const char* storedLines = R"([
    {"food_id":101,"price":50,"quantity":2,"tax_amount":1.5,"discount_on_food":2,
     "food_details":{"id":101,"name":"Pizza"},"variant":"Grande","note":"sem cebola",
     "variation":[{"name":"Tamanho","type":"Grande","values":[{"label":"Grande"}]},
                  {"name":"Borda","type":"","values":[]}],
     "add_ons":[{"name":"Bacon","price":5,"quantity":1}]},
    {"food_id":102,"price":8,"food_details":{"id":102,"name":"Suco"},
     "variation":[{"type":"Laranja","price":0},{"price":0}]},
    {"food_id":null,"food_details":{"name":null}}])";

// Follows the object's own order, so comparing two lists checks the order of the keys as well as
// their presence.
QStringList keysOf(const Json& object) {
    QStringList keys;
    for (auto it = object.begin(); it != object.end(); ++it)
        keys.append(QString::fromStdString(it.key()));
    return keys;
}

}  // namespace

// What the editor fills from an order and its lines, and the body its save sends.
class TestEditDeliveryOrderForm : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fillsFromTheOrder() {
        EditDeliveryOrderForm form;
        // The address's contact wins over the customer for name and phone. The fee is kept twice,
        // as the number 7.5 and as the text "7,50" with a comma and two decimals.
        form.hydrate(orderFrom(deliveryOrder), {});
        QCOMPARE(form.name, QStringLiteral("Rui"));
        QCOMPARE(form.phone, QStringLiteral("+55 (11) 98888-7777"));
        QCOMPARE(form.address, QStringLiteral("Rua A, 10"));
        QCOMPARE(form.deliveryFee, 7.5);
        QCOMPARE(form.feeInput, QStringLiteral("7,50"));
        QCOMPARE(form.matchedNeighborhood, QStringLiteral("Centro"));
        QCOMPARE(form.note, QStringLiteral("Sem pressa"));
        QCOMPARE(form.orderType, QStringLiteral("delivery"));
        QCOMPARE(form.eatIn, true);
        QCOMPARE(form.paymentMethodLabel, QStringLiteral("credito"));
        QCOMPARE(form.apiPaymentMethod(), QStringLiteral("digital_payment"));
        QCOMPARE(EditDeliveryOrderForm::courierText(orderFrom(deliveryOrder).deliveryMan),
                 QStringLiteral("Zé"));
    }

    void anOrderWithoutAddressOrCustomer() {
        // dine_in is turned into delivery, while take_away is kept in the next test. The empty
        // neighbourhood counts as none, and cash_on_delivery without a label of its own gives
        // dinheiro.
        const OrderModel order = orderFrom(R"({"id":32,"order_type":"dine_in",
            "payment_method":"cash_on_delivery","matched_neighborhood":""})");
        EditDeliveryOrderForm form;
        form.hydrate(order, {});
        QCOMPARE(form.name, QString());
        QCOMPARE(form.phone, QString());
        QCOMPARE(form.address, QString());
        QCOMPARE(form.feeInput, QStringLiteral("0,00"));
        QVERIFY(!form.matchedNeighborhood);
        QVERIFY(!form.eatIn);
        QCOMPARE(form.orderType, QStringLiteral("delivery"));
        QCOMPARE(form.paymentMethodLabel, QStringLiteral("dinheiro"));
        QCOMPARE(EditDeliveryOrderForm::courierText(order.deliveryMan),
                 QStringLiteral("Nenhum entregador atribuído"));
        form.address = QStringLiteral("Rua B");
        // Even with no stored address the saved one is complete: coordinates become the text "0",
        // and road, house and floor are null instead of left out. Comparing the dumps makes key
        // order count too.
        const Json address = form.saveBody(order)["delivery_address"];
        QCOMPARE(address.dump(), json::parse(R"({"address":"Rua B","contact_person_name":"",
            "contact_person_number":"","longitude":"0","latitude":"0","road":null,"house":null,
            "floor":null})")
                                     ->dump());
    }

    void theCustomerStandsInForAMissingContact() {
        EditDeliveryOrderForm form;
        form.hydrate(orderFrom(R"({"id":33,"order_type":"take_away",
            "delivery_address":{"contact_person_name":""},
            "customer":{"id":9,"f_name":"Ana","phone":"11999990000"}})"),
                     {});
        // An empty name is a name; the missing number takes the customer's.
        QCOMPARE(form.name, QString());
        QCOMPARE(form.phone, QStringLiteral("11999990000"));
        QCOMPARE(form.orderType, QStringLiteral("take_away"));
    }

    void fillsTheLinesFromBothForms() {
        EditDeliveryOrderForm form;
        form.hydrate(orderFrom(deliveryOrder), linesFrom(storedLines));
        QCOMPARE(form.cart.size(), 3);
        const EditItem& pizza = *form.cart[0];
        QCOMPARE(pizza.name, QStringLiteral("Pizza"));
        QCOMPARE(pizza.currentVariationLabel, QStringLiteral("Grande"));
        QCOMPARE(pizza.variant, QStringList{QStringLiteral("Grande")});
        QCOMPARE(pizza.variation.size(), 2);
        QCOMPARE(pizza.variation[0]["values"][0]["label"], "Grande");
        QCOMPARE(pizza.orderAddOns.size(), 1);
        QCOMPARE(pizza.noteInput, QStringLiteral("sem cebola"));
        // A line with a product id starts out as resolving; the third line has no id and does not.
        QVERIFY(pizza.resolving);
        const EditItem& juice = *form.cart[1];
        QCOMPARE(juice.currentVariationLabel, QStringLiteral("Laranja"));
        // A line stored without a variant gets a list of one empty string, not an empty list, and
        // the quantity it lacks counts as 1.
        QCOMPARE(juice.variant, QStringList{QString()});
        QCOMPARE(juice.quantity, 1);
        // Old-form variations go out with six fixed keys, null where nothing was stored, and their
        // price is dropped. The second one lacks even a type but is still sent, so the count of
        // entries stays the same.
        QCOMPARE(juice.toCartJson()["variation"].dump(),
                 json::parse(R"([{"variation_id":null,"name":null,"type":"Laranja","min":null,
                    "max":null,"required":null},{"variation_id":null,"name":null,"type":null,
                    "min":null,"max":null,"required":null}])")
                     ->dump());
        const EditItem& loose = *form.cart[2];
        QVERIFY(!loose.foodId);
        QCOMPARE(loose.name, QStringLiteral("Item"));
        QVERIFY(!loose.resolving);
        // Unit price × quantity only.
        QCOMPARE(form.subtotal(), 108.0);
        QVERIFY(form.anyResolving());
    }

    // eatIn is a number here so that -1 can stand for no choice. The delivery row sets it to 1 and
    // still expects no eat_in key, because that key goes with take-away; the charge and the
    // neighbourhood go with delivery.
    void theSaveBody_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("eatIn");
        QTest::addColumn<QStringList>("keys");
        const QStringList common{"order_type",      "payment_method",      "payment_method_label",
                                 "order_note",      "contact_person_name", "contact_person_number",
                                 "delivery_address"};
        QTest::newRow("delivery") << "delivery" << 1
                                  << common + QStringList{"delivery_charge", "matched_neighborhood",
                                                          "cart"};
        QTest::newRow("take-away eating in")
            << "take_away" << 1 << common + QStringList{"eat_in", "cart"};
        QTest::newRow("take-away without the choice")
            << "take_away" << -1 << common + QStringList{"cart"};
    }
    void theSaveBody() {
        QFETCH(QString, type);
        QFETCH(int, eatIn);
        QFETCH(QStringList, keys);
        const OrderModel order = orderFrom(deliveryOrder);
        EditDeliveryOrderForm form;
        form.hydrate(order, linesFrom(storedLines));
        form.orderType = type;
        form.eatIn = eatIn < 0 ? std::nullopt : std::optional<bool>(eatIn == 1);
        // This name and the note below are padded, and the body has to carry both trimmed.
        form.name = QStringLiteral("  Rui Lima ");
        form.cart[0]->noteInput = QStringLiteral("  sem cebola, sem tomate ");
        const Json body = form.saveBody(order);
        QCOMPARE(keysOf(body), keys);
        QCOMPARE(body["contact_person_name"], "Rui Lima");
        // The form has no field set for the road, so it comes from the order passed to saveBody().
        // The order has no floor, which is sent as null.
        QCOMPARE(body["delivery_address"]["road"], "Rua A");
        QVERIFY(body["delivery_address"]["floor"].is_null());
        QCOMPARE(keysOf(body["cart"][0]),
                 (QStringList{"food_id", "price", "quantity", "variant", "variation", "add_on_ids",
                              "add_on_qtys", "tax_amount", "discount_amount", "note"}));
        QCOMPARE(body["cart"][0]["note"], "sem cebola, sem tomate");
        // The line without a product is saved as well, with a null id, so saving does not drop it
        // from the order.
        QVERIFY(body["cart"][2]["food_id"].is_null());
        if (type == QLatin1String("delivery")) {
            QCOMPARE(body["delivery_charge"], 7.5);
            QCOMPARE(body["matched_neighborhood"], "Centro");
        } else if (eatIn >= 0) {
            QCOMPARE(body["eat_in"], true);
        }
    }

    void aTypedFeeKeepsItsNeighbourhood() {
        EditDeliveryOrderForm form;
        form.hydrate(orderFrom(deliveryOrder), {});
        // Typing changes the amount alone, read with its decimal comma. applyFee() below sets
        // amount, text and neighbourhood together, so 4 appears as "4,00".
        form.typeFee(QStringLiteral("12,00"));
        QCOMPARE(form.deliveryFee, 12.0);
        QCOMPARE(form.matchedNeighborhood, QStringLiteral("Centro"));
        form.applyFee(4, QStringLiteral("Vila Nova"));
        QCOMPARE(form.feeInput, QStringLiteral("4,00"));
        QCOMPARE(form.matchedNeighborhood, QStringLiteral("Vila Nova"));
    }

    void theMinusOfALineOfOneRemovesIt() {
        EditDeliveryOrderForm form;
        form.hydrate(orderFrom(deliveryOrder), linesFrom(storedLines));
        // The first line starts at 2: one step leaves 1, and the next removes the line instead of
        // leaving it at 0. The following line then moves up to index 0.
        form.decrease(form.cart[0]);
        QCOMPARE(form.cart[0]->quantity, 1);
        form.decrease(form.cart[0]);
        QCOMPARE(form.cart.size(), 2);
        QCOMPARE(form.cart[0]->name, QStringLiteral("Suco"));
    }

    void paymentLabels_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("label");
        QTest::newRow("pix") << "pix"
                             << "pix";
        QTest::newRow("credit") << "credit"
                                << "credito";
        QTest::newRow("debit") << "debit"
                               << "debito";
        QTest::newRow("house account") << "crediario"
                                       << "crediario";
        QTest::newRow("cash") << "cash"
                              << "dinheiro";
        // A key that is not known falls back to cash, so the label is not left empty.
        QTest::newRow("anything else") << "wallet"
                                       << "dinheiro";
    }
    void paymentLabels() {
        QFETCH(QString, key);
        QFETCH(QString, label);
        QCOMPARE(EditDeliveryOrderForm::labelForPaymentKey(key), label);
    }

    // Shows the order of choice: the entry marked as default, even when it is not first, then the
    // first entry, and the customer's own address when the list is empty.
    void theHouseAccountsDefaultAddress() {
        CrediarioCliente customer;
        customer.endereco = QStringLiteral("Própria");
        QCOMPARE(EditDeliveryOrderForm::customerAddress(customer), QStringLiteral("Própria"));
        CrediarioEndereco first;
        first.endereco = QStringLiteral("Primeira");
        CrediarioEndereco second;
        second.endereco = QStringLiteral("Padrão");
        second.isPadrao = true;
        customer.enderecos = {first, second};
        QCOMPARE(EditDeliveryOrderForm::customerAddress(customer), QStringLiteral("Padrão"));
        customer.enderecos[1].isPadrao = false;
        QCOMPARE(EditDeliveryOrderForm::customerAddress(customer), QStringLiteral("Primeira"));
    }
};

}  // namespace EditDeliveryOrderFormTest

// The form needs no display, so a core application is enough.
QTEST_GUILESS_MAIN(EditDeliveryOrderFormTest::TestEditDeliveryOrderForm)
#include "tst_edit_delivery_order_form.moc"
