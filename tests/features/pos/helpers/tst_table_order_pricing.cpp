/*
 * Pins down the arithmetic of a cart placed on a table: items, add-ons, product or store discount,
 * tax and total. It then checks that the same figures reach the POS request body and the order
 * kept on the table. CartAmounts is tested directly with one or two lines, and buildDraft with a
 * full set of inputs. The cases start from burgerLine() and change what they need. Store discounts
 * depend on the time of day, so init() sets the clock to 14:00 before each run and cleanup()
 * releases it.
 */
#include <QtTest>

#include "features/pos/helpers/cart_amounts.h"
#include "features/pos/helpers/table_order_placement.h"
#include "support/test_metatypes.h"
#include "util/clock.h"
#include "util/json.h"
#include "util/json_reader.h"

// Lets addColumn and QFETCH carry this type in the data table. The macro specialises a template of
// the global namespace, so it stands outside the test's own.
Q_DECLARE_METATYPE(std::optional<Discount>)

namespace TableOrderPricingTest {

namespace {

// Price 20.00, 2 units, one add-on of 4.00 chosen once, product discount 10 %.
std::shared_ptr<CartModel> burgerLine() {
    // Returns a new line on each call, so a case may change it without touching another.
    auto line = std::make_shared<CartModel>();
    line->product = Product::fromJson(*json::parse(R"({"id":3,"name":"X-Burger","price":20,
        "discount":10,"discount_type":"percent","tax":5,
        "add_ons":[{"id":7,"name":"Bacon","price":4}]})"));
    line->price = 20;
    line->discounted_price = 18;
    line->discount_amount = 2;
    line->quantity = 2;
    // An add-on without a quantity counts as one: the body below sends 1 in add_on_qtys and the
    // item reads "Bacon x1".
    line->add_on_ids = {CartModel::AddOn{7, std::nullopt}};
    line->add_ons = line->product.addOns.value();
    return line;
}

// The store discount's daily window, around the clock the cases set (14:00).
Discount storeDiscount(double percent, double cap, double minimum, bool open,
                       const char* type = "percent") {
    // A cap of 0 means no cap, as the first store discount row shows: 50 % of 40 comes off in
    // full. Only the hours of the window matter; the dates lie years before the clock's. Open is
    // 10:00 to 20:00, which holds 14:00, and closed is 18:00 to 22:00.
    Discount d;
    d.discount = percent;
    d.discountType = QString::fromUtf8(type);
    d.maxDiscount = cap;
    d.minPurchase = minimum;
    d.startTime = open ? QStringLiteral("2020-01-01T10:00:00.000")
                       : QStringLiteral("2020-01-01T18:00:00.000");
    d.endTime = open ? QStringLiteral("2020-01-01T20:00:00.000")
                     : QStringLiteral("2020-01-01T22:00:00.000");
    return d;
}

}  // namespace

// What a cart costs when it is placed on a table, and the POS order body that carries it.
class TestTableOrderPricing : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { Clock::set(QDateTime(QDate(2026, 3, 17), QTime(14, 0))); }
    void cleanup() { Clock::reset(); }

    void amounts_data() {
        QTest::addColumn<std::optional<Discount>>("discount");
        QTest::addColumn<double>("tax");
        QTest::addColumn<double>("subtotal");
        QTest::addColumn<double>("discountAmount");
        QTest::addColumn<double>("total");
        // Items 40.00 and add-ons 4.00 × 2 units: every unit carries its add-on.
        QTest::newRow("product discount and tax")
            << std::optional<Discount>() << 25.0 << 48.0 << 4.0 << 48 - 4 + 11.0;
        // Half of the 40 in items is 20; the 8 of add-ons is not discounted, or it would be 24.
        // The product's own 4 is not added on top.
        QTest::newRow("store discount in its window replaces the product's")
            << std::optional<Discount>(storeDiscount(50, 0, 0, true)) << 0.0 << 48.0 << 20.0
            << 28.0;
        QTest::newRow("store discount capped")
            << std::optional<Discount>(storeDiscount(50, 5, 0, true)) << 0.0 << 48.0 << 5.0 << 43.0;
        // Missing the minimum removes the product discount too: the amount is 0, not 4.
        QTest::newRow("below the minimum purchase")
            << std::optional<Discount>(storeDiscount(50, 5, 100, true)) << 0.0 << 48.0 << 0.0
            << 48.0;
        // Outside its hours the 50 % is not granted, so the product's 4 applies, but the store's
        // cap still brings it down to 3.
        QTest::newRow("closed window still caps the product discount")
            << std::optional<Discount>(storeDiscount(50, 3, 0, false)) << 0.0 << 48.0 << 3.0
            << 45.0;
        // Here the minimum of 60 is not reached by a bill of 48, and the product's 4 is lost even
        // though the window is closed.
        QTest::newRow("closed window still voids it below the minimum")
            << std::optional<Discount>(storeDiscount(50, 0, 60, false)) << 0.0 << 48.0 << 0.0
            << 48.0;
        // 25 is read as 25 % of 40, which is 10, not as 25.00 off. Tax is then 10 % of 38, or 3.8,
        // for a total of 41.8.
        QTest::newRow("an amount store discount counts as a percentage")
            << std::optional<Discount>(storeDiscount(25, 0, 0, true, "amount")) << 10.0 << 48.0
            << 10.0 << 48 - 10 + 3.8;
    }
    void amounts() {
        QFETCH(std::optional<Discount>, discount);
        QFETCH(double, tax);
        QFETCH(double, subtotal);
        QFETCH(double, discountAmount);
        QFETCH(double, total);
        Restaurant restaurant;
        restaurant.id = 1;
        restaurant.tax = tax;
        restaurant.discount = discount;
        const CartAmounts amounts = CartAmounts::of({burgerLine()}, restaurant);
        QCOMPARE(amounts.subtotal(), subtotal);
        QCOMPARE(amounts.discount, discountAmount);
        QVERIFY(qFuzzyCompare(amounts.total(), total));
        // Without a restaurant the total is zero. qFuzzyCompare works relative to its operands and
        // is no use against zero, hence qFuzzyIsNull.
        QVERIFY(qFuzzyIsNull(CartAmounts::of({burgerLine()}, std::nullopt).total()));
    }

    // The discount is worked out from the line's price and the product's percentage, not from the
    // discount_amount of 2 left on the line: 10 % of 10 is 1, times four units is 4. The stored
    // amount would have given 8. Tax is 10 % of 36.
    void twoLinesOfTwoUnits() {
        auto line = burgerLine();
        line->price = 10;
        // Clearing the ids is enough to drop the add-on from the sums, although add_ons still
        // holds the Bacon entry.
        line->add_on_ids.clear();
        Restaurant restaurant;
        restaurant.tax = 10;
        const CartAmounts amounts =
            CartAmounts::of({line, std::make_shared<CartModel>(*line)}, restaurant);
        QCOMPARE(amounts.items, 40.0);
        QCOMPARE(amounts.discount, 4.0);
        QVERIFY(qFuzzyCompare(amounts.tax, 3.6));
        QVERIFY(qFuzzyCompare(amounts.total(), 39.6));
    }

    void theCartBarCountsDiscountedUnitsAndAddOns() {
        auto line = burgerLine();
        line->discounted_price = 10;
        // Changes the line's own add-on; the product's still costs 4. The bar must use the line's
        // price, or it would show 28.
        line->add_ons.first().price = 3;
        // 2 × (10.00 + 3.00): the add-on of every unit.
        QCOMPARE(CartAmounts::cartBarAmount({line}), 26.0);
    }

    // Follows one cart into both results of buildDraft, the request body and the order shown on
    // the table, which have to agree on 48 - 4 + 11 = 55.
    void theBodyAndTheTableOrder() {
        RestaurantTableModel table = RestaurantTableModel::freeTable(12);
        // The table's existing note does not go into order_note; that is made from the general
        // note alone, trimmed and put after the table number.
        table.tableNote = QStringLiteral("janela");
        Restaurant restaurant;
        restaurant.id = 10;
        restaurant.tax = 25;
        EmployeeModel ana;
        ana.id = 7;
        ana.fName = QStringLiteral("Ana");
        auto line = burgerLine();
        line->variation = {Variation{}, Variation{}};
        // The trailing blank is kept in the body and in "Tamanho : Grande", yet the variation is
        // still recognised as the size, which gives the item its flavorSizeLabel.
        line->variation[0].name = QStringLiteral("Tamanho ");
        line->variation[0].type = QStringLiteral("Grande");
        line->variation[1].name = QStringLiteral("Ponto");
        // A variation without a chosen type is still sent under "variation" with an empty text,
        // but is left out of "variant" and of the item's variationNames.
        line->variation[1].type = QString();
        line->note = QStringLiteral("sem picles");
        const QDateTime now = Clock::now();
        const TableOrderPlacement::Draft draft = TableOrderPlacement::buildDraft(
            {table, {line}, restaurant, ana, QStringLiteral("  aniversário "), "Maria", now});
        // Comparing the whole text also catches a key too many or too few. The line's tax_amount
        // of 1.0 is the product's 5 % of the unit price 20, while the order's tax of 11.0 uses the
        // restaurant's 25 %.
        QCOMPARE(json::toText(draft.body),
                 json::toText(*json::parse(R"({"cart":[{"food_id":3,"item_campaign_id":null,
                    "price":20.0,"quantity":2,"variant":["Grande"],
                    "variation":[{"variation_id":null,"name":"Tamanho ","type":"Grande","min":null,
                                  "max":null,"required":null},
                                 {"variation_id":null,"name":"Ponto","type":"","min":null,
                                  "max":null,"required":null}],
                    "discount_amount":2.0,"tax_amount":1.0,"add_on_ids":[7],"add_on_qtys":[1],
                    "note":"sem picles"}],
                    "order_amount":55.0,"paid_amount":55.0,"order_note":"[MESA 12] aniversário",
                    "restaurant_id":10,"payment_method":"cash_on_delivery","order_type":"pos",
                    "discount":4.0,"tax":11.0,"table_number":12,"employee_id":7})")));
        const TableOrderData& order = *draft.order;
        QCOMPARE(order.subtotal, 48.0);
        QCOMPARE(order.total, 55.0);
        QCOMPARE(order.createdBy, std::optional<QString>("Maria"));
        QCOMPARE(order.items.size(), 1);
        const TableOrderItem& item = *order.items.first();
        // One Bacon at 4 for each of two units. The name below still says "x1", the quantity per
        // unit.
        QCOMPARE(item.totalAddOnPrice, 8.0);
        QCOMPARE(item.addOnNames, QStringList{"Bacon x1"});
        QCOMPARE(item.variationNames, QStringList{"Tamanho : Grande"});
        QCOMPARE(item.flavorSizeLabel, std::optional<QString>("Grande"));
        QCOMPARE(item.employeeName, std::optional<QString>("Ana"));
        QCOMPARE(item.note, QStringLiteral("sem picles"));
        QCOMPARE(item.addedAt, TableMoment::of(now));
    }

    // Without an employee the key is missing from the body altogether and is not sent as null. A
    // note of blanks leaves just the table prefix, with no space after it.
    void withoutEmployeeOrNote() {
        Restaurant restaurant;
        restaurant.id = 10;
        const TableOrderPlacement::Draft draft =
            TableOrderPlacement::buildDraft({RestaurantTableModel::freeTable(3),
                                             {burgerLine()},
                                             restaurant,
                                             std::nullopt,
                                             QStringLiteral("   "),
                                             "Maria",
                                             Clock::now()});
        QVERIFY(!draft.body.contains("employee_id"));
        QCOMPARE(json::toQString(draft.body["order_note"]), QStringLiteral("[MESA 3]"));
        QVERIFY(!draft.order->items.first()->employeeId);
        QVERIFY(!draft.order->items.first()->employeeName);
    }

    void tableLabels_data() {
        QTest::addColumn<bool>("avulso");
        QTest::addColumn<std::optional<qint64>>("orderId");
        QTest::addColumn<std::optional<QString>>("cliente");
        QTest::addColumn<QString>("label");
        QTest::newRow("new walk-in")
            << true << std::optional<qint64>() << std::optional<QString>() << "Avulso novo";
        QTest::newRow("walk-in with order and name")
            << true << std::optional<qint64>(57) << std::optional<QString>("Joana")
            << "Avulso #57 - Joana";
        // An ordinary table shows its number alone; the order id and the name matter only to a
        // walk-in.
        QTest::newRow("table") << false << std::optional<qint64>(57)
                               << std::optional<QString>("Joana") << "table 12";
    }
    void tableLabels() {
        QFETCH(bool, avulso);
        QFETCH(std::optional<qint64>, orderId);
        QFETCH(std::optional<QString>, cliente);
        QFETCH(QString, label);
        // All rows use table 12, so the walk-in rows also show that the number stays out of their
        // labels.
        RestaurantTableModel table = RestaurantTableModel::freeTable(12);
        table.isAvulso = avulso;
        table.orderId = orderId;
        table.clienteAvulso = cliente;
        QCOMPARE(TableOrderPlacement::tableOrderLabel(table), label);
    }
};

}  // namespace TableOrderPricingTest

QTEST_GUILESS_MAIN(TableOrderPricingTest::TestTableOrderPricing)
#include "tst_table_order_pricing.moc"
