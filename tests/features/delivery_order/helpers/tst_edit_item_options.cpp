/*
 * Checks how a stored order line is matched to its menu product and how new choices are written
 * back, using JSON literals and no backend. A line from EditItem::fromOrderLine starts with names
 * and labels only; EditItemOptions::resolve adds the product's ids and option positions.
 * EditItemChoices then works on a copy of those choices, and confirmInto replaces the line's
 * add-ons and variation. The order of calls is therefore resolve, choose, confirm.
 */
#include <QtTest>

#include "features/delivery_order/helpers/edit_item.h"
#include "features/delivery_order/helpers/edit_item_choices.h"
#include "features/delivery_order/helpers/edit_item_options.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace EditItemOptionsTest {

namespace {

// The parsed value is dereferenced without a check, so the text given to this helper and the next
// must be valid JSON.
Product productFrom(const char* text) {
    return Product::fromJson(*json::parse(text));
}

OrderDetailsModel lineFrom(const char* text) {
    return OrderDetailsModel::fromJson(*json::parse(text));
}

// Sizes, crusts of two labels with "-" in one, flavours chosen up to two, and three add-ons.
const char* pizzaJson = R"({"id":101,"name":"Pizza","price":40,
    "variations":[
      {"name":"Tamanho","max":"1","values":[{"label":"P"},{"label":"G"},{"label":"Grande"}]},
      {"name":"Sabores","max":"2","values":[{"label":"Calabresa"},{"label":"Mussarela"},
                                            {"label":"Meia-lua"},{"label":" "}]},
      {"name":"Sem opções"}],
    "add_ons":[{"id":7,"name":"bacon","price":5},{"id":8,"name":"Cheddar","price":4},
               {"name":"Sem id","price":1}]})";

// A variation with nothing chosen reads as an empty list, whether or not it has an entry in the
// selection.
QList<int> chosen(const VariationSelection& selection, int i) {
    return selection.value(i);
}

}  // namespace

// Turning an order's stored line back into choices on the menu, the sheet's choices and what
// they write back into the line.
class TestEditItemOptions : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Names match without regard to case or outer blanks, so "Bacon " finds "bacon" (id 7), and
    // its quantity is read from the string "2". "sem id" does match a product name, but that
    // add-on has no id to send, so it counts as not found, like Catupiry.
    void storedAddOnsAreFoundByName() {
        EditItem line = EditItem::fromOrderLine(lineFrom(R"({"food_id":101,"price":40,
            "quantity":2,"add_ons":[{"name":"Bacon ","price":5,"quantity":"2"},
                                    {"name":"Catupiry","price":6,"quantity":1},
                                    {"name":"CHEDDAR","price":4,"quantity":1},
                                    {"name":"sem id","price":1,"quantity":1}]})"));
        QVERIFY(line.resolving);
        EditItemOptions::resolve(line, productFrom(pizzaJson));
        QCOMPARE(line.addOnIds, (QList<qint64>{7, 8}));
        QCOMPARE(line.addOnQtys, (QList<qint64>{2, 1}));
        // The one gone from the menu and the one without an id are not found; the line still
        // shows every stored add-on.
        QVERIFY(line.hasUnresolvedAddOns);
        QCOMPARE(line.orderAddOns.size(), 4);
        QCOMPARE(line.productAddOns.size(), 3);
        QCOMPARE(line.productVariations.size(), 3);
    }

    // std::nullopt stands for a product that could not be loaded. The line can still be sent, with
    // add_on_ids present as an empty array.
    void withoutTheProductEveryStoredAddOnIsUnresolved() {
        EditItem line = EditItem::fromOrderLine(
            lineFrom(R"({"food_id":101,"add_ons":[{"name":"Bacon","price":5,"quantity":1}]})"));
        EditItemOptions::resolve(line, std::nullopt);
        QVERIFY(line.hasUnresolvedAddOns);
        QVERIFY(line.addOnIds.isEmpty());
        QVERIFY(!line.hasOptions());
        QCOMPARE(line.toCartJson()["add_on_ids"], Json::array());
    }

    // The expected numbers are positions in pizzaJson: sizes are P 0, G 1, Grande 2; flavours are
    // Calabresa 0, Mussarela 1, Meia-lua 2 and a blank label 3. In a stored label " / " stands
    // between variations and "-" between options of one variation, which is why "Meia-lua" needs a
    // row of its own.
    void storedLabelChoosesWholeLabels_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QList<int>>("sizes");
        QTest::addColumn<QList<int>>("flavours");
        QTest::newRow("size and two flavours")
            << "Grande / Calabresa-Mussarela" << QList<int>{2} << QList<int>{0, 1};
        QTest::newRow("G is not inside grande") << "grande" << QList<int>{2} << QList<int>{};
        QTest::newRow("G alone") << "G" << QList<int>{1} << QList<int>{};
        QTest::newRow("any case and blanks")
            << " calabresa - MUSSARELA " << QList<int>{} << QList<int>{0, 1};
        QTest::newRow("a label holding a dash")
            << "Grande / Meia-lua" << QList<int>{2} << QList<int>{2};
        QTest::newRow("a part of a label is not it") << "Calabres" << QList<int>{} << QList<int>{};
        QTest::newRow("a blank option is never chosen") << " / -" << QList<int>{} << QList<int>{};
    }
    void storedLabelChoosesWholeLabels() {
        QFETCH(QString, label);
        QFETCH(QList<int>, sizes);
        QFETCH(QList<int>, flavours);
        const Product pizza = productFrom(pizzaJson);
        const VariationSelection selection =
            EditItemOptions::matchVariationLabel(label, *pizza.variations);
        QCOMPARE(chosen(selection, 0), sizes);
        QCOMPARE(chosen(selection, 1), flavours);
        // Sem opções has no values, so it must get no entry at all, not even an empty one.
        QVERIFY(!selection.contains(2));
    }

    void resolvingLeavesTheSentVariationAlone() {
        EditItem line = EditItem::fromOrderLine(lineFrom(R"({"food_id":101,"price":50,
            "variation":[{"type":"Grande"},{"type":"Calabresa-Mussarela"}]})"));
        QCOMPARE(line.currentVariationLabel, QStringLiteral("Grande / Calabresa-Mussarela"));
        // A copy taken before resolving: finding the selection must not rewrite the variation that
        // goes back to the server, since the user has not changed anything yet.
        const QList<Json> sent = line.variation;
        EditItemOptions::resolve(line, productFrom(pizzaJson));
        QCOMPARE(chosen(line.variationSelection, 0), QList<int>{2});
        QCOMPARE(chosen(line.variationSelection, 1), (QList<int>{0, 1}));
        QCOMPARE(line.variation, sent);
        QCOMPARE(line.currentVariationLabel, QStringLiteral("Grande / Calabresa-Mussarela"));
    }

    // Covers the two modes. A max of 0 or 1 swaps the choice, and tapping the chosen option clears
    // it. A higher max appends in the order tapped, so {2} plus 0 gives {2, 0}, and ignores a new
    // option once full, though a chosen one can still be removed.
    void tappingAnOption_data() {
        QTest::addColumn<QList<int>>("before");
        QTest::addColumn<int>("tapped");
        QTest::addColumn<int>("max");
        QTest::addColumn<QList<int>>("after");
        QTest::newRow("one choice replaces") << QList<int>{0} << 1 << 1 << QList<int>{1};
        QTest::newRow("no max replaces") << QList<int>{0} << 2 << 0 << QList<int>{2};
        QTest::newRow("the chosen one clears") << QList<int>{1} << 1 << 1 << QList<int>{};
        QTest::newRow("added under max") << QList<int>{2} << 0 << 2 << QList<int>{2, 0};
        QTest::newRow("full stays") << QList<int>{0, 1} << 2 << 2 << QList<int>{0, 1};
        QTest::newRow("removed when full") << QList<int>{0, 1} << 0 << 2 << QList<int>{1};
    }
    void tappingAnOption() {
        QFETCH(QList<int>, before);
        QFETCH(int, tapped);
        QFETCH(int, max);
        QFETCH(QList<int>, after);
        VariationSelection selection;
        if (!before.isEmpty()) selection[3] = before;
        EditItemOptions::toggleVariationOption(selection, 3, tapped, max);
        QCOMPARE(selection.value(3), after);
    }

    void addOnQuantitiesKeepTheOrderOfChoice() {
        EditItem line;
        line.addOnIds = {7, 8};
        line.addOnQtys = {1, 3};
        EditItemChoices choices(line);
        QCOMPARE(choices.qtyFor(8), 3);
        QCOMPARE(choices.qtyFor(9), 0);
        // Setting 0 removes add-on 7, so setting it to 1 again appends it after 8. Changing 8 from
        // 3 to 2 keeps its place, which gives ids {8, 7} with quantities {2, 1}. A negative
        // quantity for an add-on not chosen adds nothing.
        choices.setQty(7, 0);
        choices.setQty(7, 1);
        choices.setQty(8, 2);
        QCOMPARE(choices.ids(), (QList<qint64>{8, 7}));
        QCOMPARE(choices.quantities(), (QList<qint64>{2, 1}));
        choices.setQty(9, -1);
        QCOMPARE(choices.ids().size(), 2);
        // The line itself is untouched until the choices are confirmed.
        QCOMPARE(line.addOnIds, (QList<qint64>{7, 8}));
    }

    // Confirming rebuilds the stored add-ons from the choices: Catupiry, which has no id, drops
    // out, Cheddar joins, and nothing is left unresolved. The variation label follows the order of
    // the taps, while variant and the price of 50 stay as stored.
    void confirmingWritesTheChoicesIntoTheLine() {
        EditItem line = EditItem::fromOrderLine(lineFrom(R"({"food_id":101,"price":50,
            "variant":"Grande","variation":[{"type":"Grande"}],
            "add_ons":[{"name":"Bacon","price":5,"quantity":1},
                       {"name":"Catupiry","price":6,"quantity":1}]})"));
        EditItemOptions::resolve(line, productFrom(pizzaJson));
        QVERIFY(line.hasUnresolvedAddOns);
        EditItemChoices choices(line);
        choices.setQty(8, 2);
        choices.toggleVariationOption(1, 2, 2);
        choices.toggleVariationOption(1, 0, 2);
        choices.confirmInto(line);
        QVERIFY(!line.hasUnresolvedAddOns);
        QCOMPARE(line.addOnIds, (QList<qint64>{7, 8}));
        QCOMPARE(line.orderAddOns.size(), 2);
        QCOMPARE(line.orderAddOns[1].name, QStringLiteral("Cheddar"));
        QCOMPARE(line.orderAddOns[1].quantity, 2);
        QCOMPARE(line.currentVariationLabel, QStringLiteral("Grande / Meia-lua-Calabresa"));
        QCOMPARE(line.variant, QStringList{QStringLiteral("Grande")});
        QCOMPARE(line.price, 50.0);
        // Only the two variations with a choice are written, and max is null even though pizzaJson
        // gives one. Comparing the dumped text also checks the order of the keys.
        const Json expected = json::parse(R"([
            {"variation_id":null,"name":"Tamanho","type":"Grande","min":null,"max":null,
             "required":null},
            {"variation_id":null,"name":"Sabores","type":"Meia-lua-Calabresa","min":null,
             "max":null,"required":null}])")
                                  .value();
        QCOMPARE(line.toCartJson()["variation"].dump(), expected.dump());
    }

    void confirmingNothingChosenClearsTheVariation() {
        EditItem line = EditItem::fromOrderLine(
            lineFrom(R"({"food_id":101,"variant":"G","variation":[{"type":"G"}]})"));
        EditItemOptions::resolve(line, productFrom(pizzaJson));
        EditItemChoices choices(line);
        // G is option 1 and already chosen, so this tap clears it. After confirming, variation is
        // an empty list but variant still holds one empty string.
        choices.toggleVariationOption(0, 1, 1);
        choices.confirmInto(line);
        QVERIFY(line.variation.isEmpty());
        QCOMPARE(line.variant, QStringList{QString()});
        QCOMPARE(line.currentVariationLabel, QString());
    }

    // The discount of 10 is not applied: the line keeps the list price of 8. A product without id,
    // name or price still becomes a line, called "Item", at price 0 and not marked as resolving.
    void aSearchedProductBecomesALineAtItsListPrice() {
        const EditItem line = EditItemOptions::fromProduct(
            productFrom(R"({"id":5,"name":"Coca","price":8,"discount":10})"));
        QCOMPARE(line.foodId, 5);
        QCOMPARE(line.name, QStringLiteral("Coca"));
        QCOMPARE(line.price, 8.0);
        QCOMPARE(line.quantity, 1);
        QVERIFY(line.resolving);
        const EditItem unnamed = EditItemOptions::fromProduct(productFrom(R"({})"));
        QCOMPARE(unnamed.name, QStringLiteral("Item"));
        QVERIFY(!unnamed.resolving);
        QCOMPARE(unnamed.price, 0.0);
    }
};

}  // namespace EditItemOptionsTest

QTEST_GUILESS_MAIN(EditItemOptionsTest::TestEditItemOptions)
#include "tst_edit_item_options.moc"
