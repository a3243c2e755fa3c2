/*
 * Checks how a product and the choices made for it become money: the discounted price, the price
 * in a size, the rule that blends flavour prices, and the finished cart line. Products are built
 * from JSON text, so the reading of names, labels and option prices is exercised along with the
 * pricing. A slot ending in _data feeds the slot of the same name, which Qt Test runs once for
 * each row. The line tests fill a ProductSelections and hand it to buildCartModelFromSelections,
 * with a list of products only where extra flavours are chosen.
 */
#include <QtTest>

#include "features/pos/helpers/product_pricing.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace ProductPricingTest {

namespace {

// The text must be valid JSON, because the parse result is dereferenced without a test.
Product productFrom(const char* text) {
    return Product::fromJson(*json::parse(text));
}

// A pizza with a size, a crust, a priced option and two add-ons; the flavours of its group.
const char* pizzaJson = R"({"id":1,"name":"Margherita","price":50,"discount":10,
    "discount_type":"percent",
    "variations":[
      {"name":"Borda","type":"multi","min":"0","max":"2","required":"off",
       "values":[{"label":"Catupiry","optionPrice":"5.5"},{"label":"Cheddar","optionPrice":" 4 "},
                 {"label":"Simples","optionPrice":"x"}]},
      {"name":" TAMANHO ","type":"single","min":"1","max":"1","required":"on",
       "values":[{"label":"Média","optionPrice":"40"},{"label":"Grande","optionPrice":"60"}]}],
    "add_ons":[{"id":7,"name":"Bacon","price":4},{"id":8,"name":"Ovo","price":2}]})";

// Calabresa is offered in both sizes, with "grande " spelt so that only a match ignoring case and
// blanks finds it. Atum has no "Grande" and falls back on its discounted price, 48 - 8 = 40.
// Queijo is not chosen by any row, so it must not show up in a price or a flavour count.
QList<Product> flavours() {
    return {productFrom(R"({"id":20,"name":"Calabresa","price":55,
                "variations":[{"name":"Tamanho","values":[{"label":"grande ","optionPrice":"70"},
                                                          {"label":"Média","optionPrice":"45"}]}]})"),
            productFrom(R"({"id":21,"name":"Atum","price":48,"discount":8,"discount_type":"amount",
                "variations":[{"name":"Tamanho","values":[{"label":"Média","optionPrice":"38"}]}]})"),
            productFrom(R"({"id":22,"name":"Queijo","price":30})")};
}

// Only the rule is set; the other fields keep their defaults.
FlavorGroup group(const char* rule) {
    FlavorGroup g;
    g.pricingRule = QString::fromUtf8(rule);
    return g;
}

}  // namespace

// The rules that turn a product and the choices made for it into a priced cart line.
class TestProductPricing : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void discountedPrice_data() {
        QTest::addColumn<QString>("product");
        QTest::addColumn<double>("expected");
        QTest::newRow("no price") << R"({"id":1})" << 0.0;
        QTest::newRow("zero discount")
            << R"({"price":20,"discount":0,"discount_type":"percent"})" << 20.0;
        // A discount below zero is ignored, so the price stays 20 and does not rise to 25.
        QTest::newRow("negative discount")
            << R"({"price":20,"discount":-5,"discount_type":"amount"})" << 20.0;
        QTest::newRow("percent") << R"({"price":20,"discount":10,"discount_type":"percent"})"
                                 << 18.0;
        QTest::newRow("percent 100")
            << R"({"price":20,"discount":100,"discount_type":"percent"})" << 0.0;
        // The result is not held at zero: 20 - 25 gives -5.
        QTest::newRow("amount above price")
            << R"({"price":20,"discount":25,"discount_type":"amount"})" << -5.0;
        QTest::newRow("no type counts as amount") << R"({"price":20,"discount":3})" << 17.0;
    }
    void discountedPrice() {
        QFETCH(QString, product);
        QFETCH(double, expected);
        // The byte array from toUtf8() lives until the end of the full expression, so the pointer
        // stays valid while the text is parsed. Storing the pointer first and parsing on a later
        // line would leave it dangling.
        QCOMPARE(ProductPricing::getDiscountedPrice(productFrom(product.toUtf8().constData())),
                 expected);
    }

    void priceInASize_data() {
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("label");
        QTest::addColumn<double>("expected");  // -1: none
        // A null label, not an empty one, stands for "no size given"; priceInASize() turns it into
        // std::nullopt.
        QTest::newRow("absent label looks for Grande") << pizzaJson << QString() << 60.0;
        QTest::newRow("case and blanks ignored") << pizzaJson << QStringLiteral("  médIA ") << 40.0;
        QTest::newRow("size not offered") << pizzaJson << QStringLiteral("Família") << -1.0;
        // Without a size variation the label plays no part and the discount applies: 30 less 10 %
        // is 27. Where a size is found, as in the Grande row above, its 60 is returned without the
        // product's 10 % taken off.
        QTest::newRow("no size variation gives the discounted price")
            << R"({"price":30,"discount":10,"discount_type":"percent"})" << QStringLiteral("Grande")
            << 27.0;
        QTest::newRow("price text that is no number")
            << R"({"variations":[{"name":"tamanho","values":[{"label":"Grande","optionPrice":""}]}]})"
            << QStringLiteral("Grande") << -1.0;
        // Contrast with the row above: there the size exists but its price cannot be read, so
        // there is no price; here the variation has no options at all and the product's own 12 is
        // used.
        QTest::newRow("a size variation without options does not count")
            << R"({"price":12,"variations":[{"name":"Tamanho","values":[]}]})"
            << QStringLiteral("Grande") << 12.0;
    }
    void priceInASize() {
        QFETCH(QString, product);
        QFETCH(QString, label);
        QFETCH(double, expected);
        const std::optional<double> price = ProductPricing::priceForSize(
            productFrom(product.toUtf8().constData()),
            label.isNull() ? std::nullopt : std::optional<QString>(label));
        // With -1 standing for "none", no row may expect a real price of -1.
        QCOMPARE(price.value_or(-1), expected);
    }

    // A rule that is not recognised averages, (30 + 45 + 40) / 3, just as "average" does. An empty
    // list yields no price rather than zero.
    void flavourRules() {
        QCOMPARE(ProductPricing::calculateFlavorPrice(group("highest"), {30, 45, 40}),
                 std::optional<double>(45));
        QVERIFY(qFuzzyCompare(*ProductPricing::calculateFlavorPrice(group("average"), {30, 45, 40}),
                              115.0 / 3));
        QVERIFY(qFuzzyCompare(*ProductPricing::calculateFlavorPrice(group("other"), {30, 45, 40}),
                              115.0 / 3));
        QVERIFY(!ProductPricing::calculateFlavorPrice(group("highest"), {}));
    }

    void aPlainLineChargesTheDiscountedPriceAndItsOptions() {
        ProductSelections s;
        s.product = productFrom(pizzaJson);
        s.quantity = 2;
        // Cheddar then Catupiry, a position past the options and an option that does not read.
        s.selectedVariations = {{0, {1, 0, 9, 2}}};
        // Keys are positions in the product's add-ons and values are quantities. Position 5 does
        // not exist and position 10 has quantity 0, so neither reaches the line. The two that
        // remain keep the order given here: Ovo (id 8) first, then Bacon (id 7) twice.
        s.addOnQuantities = {{1, 1}, {0, 2}, {5, 1}, {0 + 10, 0}};
        s.itemNote = QStringLiteral("  ");
        const CartModel line = ProductPricing::buildCartModelFromSelections(s, nullptr);
        // Cheddar 4 plus Catupiry 5.5 make 9.5; "x" adds nothing to the price, yet Simples is
        // still named in the variation. The options go on top of both prices undiscounted, so the
        // discount amount stays 10 % of 50.
        QCOMPARE(line.price, 50 + 9.5);
        QCOMPARE(line.discounted_price, 45 + 9.5);
        QCOMPARE(line.discount_amount, 5.0);
        QCOMPARE(line.variation.size(), 1);
        QCOMPARE(line.variation.first().type, std::optional<QString>("Cheddar-Catupiry-Simples"));
        QCOMPARE(line.add_on_ids.size(), 2);
        QCOMPARE(line.add_on_ids[0].id, std::optional<qint64>(8));
        QCOMPARE(line.add_on_ids[1], (CartModel::AddOn{7, 2}));
        QCOMPARE(line.add_ons[1].name, std::optional<QString>("Bacon"));
        // Spaces stay; only the empty text leaves the line without a note.
        QCOMPARE(line.note, std::optional<QString>("  "));
        QVERIFY(!line.flavors);
        QCOMPARE(line.quantity, 2);
    }

    // Once a size is chosen its price replaces the product's, and the 10 % discount no longer
    // applies: Média 40 plus Catupiry 5.5 gives 45.5 for both prices. An empty set for the size
    // does not count as a choice.
    void aChosenSizeIsChargedUnchanged() {
        ProductSelections s;
        s.product = productFrom(pizzaJson);
        s.selectedVariations = {{0, {0}}, {1, {}}};
        CartModel line = ProductPricing::buildCartModelFromSelections(s, nullptr);
        // An empty set does not appear on the line.
        QCOMPARE(line.variation.size(), 1);
        s.selectedVariations = {{0, {0}}, {1, {0}}};
        line = ProductPricing::buildCartModelFromSelections(s, nullptr);
        QCOMPARE(line.price, 40 + 5.5);
        QCOMPARE(line.discounted_price, 40 + 5.5);
        QCOMPARE(line.discount_amount, 0.0);
        QVERIFY(!line.note);
    }

    void extraFlavoursPriceTheLine_data() {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QList<qint64>>("ids");
        QTest::addColumn<int>("size");  // option position of the size; -1 none
        QTest::addColumn<double>("price");
        QTest::addColumn<int>("flavourCount");
        // Atum's 40 is 48 less its own discount of 8, and the base 45 is the pizza's 50 less 10 %.
        // The mean is 155 / 3.
        QTest::addColumn<QString>("fraction");
        // No size chosen: base 45, Calabresa in "Grande" 70, Atum has no "Grande" → 40.
        QTest::newRow("average of found flavours")
            << "average" << QList<qint64>{20, 21} << -1 << (45.0 + 70 + 40) / 3 << 2 << "1/3";
        QTest::newRow("highest") << "highest" << QList<qint64>{20, 21} << -1 << 70.0 << 2 << "1/3";
        // Média: base 40, Calabresa 45, Atum 38.
        QTest::newRow("in the chosen size")
            << "average" << QList<qint64>{20, 21} << 0 << (40.0 + 45 + 38) / 3 << 2 << "1/3";
        // The price divides by the flavours found, (45 + 70) / 2, but the fraction still counts
        // the ids chosen: two extras and the base make "1/3".
        QTest::newRow("a flavour no longer listed")
            << "average" << QList<qint64>{20, 99} << -1 << (45.0 + 70) / 2 << 1 << "1/3";
        // The line falls back on the base price alone and carries no flavour list, so the fraction
        // column is not looked at. Catupiry's 5.5 is not charged even here.
        QTest::newRow("no flavour found")
            << "average" << QList<qint64>{98, 99} << -1 << 45.0 << 0 << QString();
    }
    void extraFlavoursPriceTheLine() {
        QFETCH(QString, rule);
        QFETCH(QList<qint64>, ids);
        QFETCH(int, size);
        QFETCH(double, price);
        QFETCH(int, flavourCount);
        QFETCH(QString, fraction);
        const QList<Product> catalogue = flavours();
        ProductSelections s;
        s.product = productFrom(pizzaJson);
        s.selectedVariations = {{0, {0}}};
        // Position 1 in the pizza's variations is the size, position 0 the crust.
        if (size >= 0) s.selectedVariations.insert(1, {size});
        s.flavorGroup = group(rule.toUtf8().constData());
        s.selectedExtraFlavorIds = ids;
        s.extraFlavorNotes = {{20, QStringLiteral("bem assada")}};
        const CartModel line = ProductPricing::buildCartModelFromSelections(s, &catalogue);
        QVERIFY(qFuzzyCompare(line.price, price));
        QCOMPARE(line.discounted_price, line.price);
        // The crust stays listed but is not charged.
        QCOMPARE(line.variation.first().type, std::optional<QString>("Catupiry"));
        QCOMPARE(line.discount_amount, 0.0);
        QCOMPARE(line.flavors.has_value(), flavourCount > 0);
        // Whether the list should be there has just been compared; without it there is nothing
        // further to read.
        if (!line.flavors) return;
        QCOMPARE(line.flavors->size(), flavourCount);
        QCOMPARE(line.flavors->first().fraction, fraction);
        QCOMPARE(line.flavors->first().note, std::optional<QString>("bem assada"));
    }
};

}  // namespace ProductPricingTest

// Runs on a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(ProductPricingTest::TestProductPricing)
#include "tst_product_pricing.moc"
