/*
 * Checks how DeliveryCart turns a customer's choices into lines of the POS cart. A test builds
 * ProductSelections from the Fixture's three products and adds them through DeliveryCart. It then
 * compares the controller's cart, and where it matters the recorded snackbar. Nothing is ordered
 * from a server: the products come from JSON texts in this file, and the clock is fixed where the
 * time of day counts.
 */
#include <QtTest>

#include "features/delivery_order/helpers/delivery_cart.h"
#include "features/pos/controllers/pos_controller.h"
#include "features/pos/domain/repositories/pos_repository.h"
#include "features/pos/domain/services/pos_service.h"
#include "helper/text/price_converter.h"
#include "support/api_fixture.h"
#include "support/program_assets.h"
#include "support/recording_snackbar_sink.h"
#include "util/clock.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace DeliveryCartTest {

namespace {

// The text must be valid JSON, as the parse result is dereferenced unchecked.
Product productFrom(const char* text) {
    return Product::fromJson(*json::parse(text));
}

// List price 40 with 10 % off, a size, a priced option and one add-on at 5.
const char* pizzaJson = R"({"id":1,"name":"Pizza","price":40,"discount":10,
    "discount_type":"percent",
    "variations":[
      {"name":"Tamanho","values":[{"label":"Média","optionPrice":"42"},
                                  {"label":"Grande","optionPrice":"50"}]},
      {"name":"Borda","values":[{"label":"Catupiry","optionPrice":"8"}]}],
    "add_ons":[{"id":7,"name":"Bacon","price":5}]})";

// Built from top to bottom, each layer on the one before. The controller's callback holds this
// object's address and returns its product list, so a Fixture must stay where it was created.
struct Fixture {
    ApiFixture api;
    PosRepository repository{api.client(), api.store()};
    PosService service{repository};
    // Tests also reach these by position: 0 is the pizza, 1 the Calabresa, 2 the soda.
    QList<Product> loaded{productFrom(pizzaJson),
                          productFrom(R"({"id":2,"name":"Calabresa","price":45,
        "variations":[{"name":"Tamanho","values":[{"label":"Grande","optionPrice":"60"}]}]})"),
                          productFrom(R"({"id":3,"name":"Coca-Cola","price":8})")};
    PosController pos{service, PosControllerDeps{[this] { return &loaded; }}};
    RecordingSnackbarSink snackbars;
    ~Fixture() { api.settle(); }

    // The loaded products go along because an extra flavour is chosen by id alone and its price
    // has to be found there.
    void add(const ProductSelections& s) { DeliveryCart::addProductWithOptions(pos, s, &loaded); }
    // A selection without variations, add-ons or flavours. An unknown id leaves the product at its
    // default.
    ProductSelections plain(qint64 id, int quantity = 1, const QString& note = QString()) {
        ProductSelections s;
        for (const Product& p : loaded)
            if (p.id == id) s.product = p;
        s.quantity = quantity;
        s.itemNote = note;
        return s;
    }
};

}  // namespace

// How the delivery entry puts lines into the POS cart: priced from the choices, merged when
// plain, replaced when edited, and said.
class TestDeliveryCart : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { ProgramAssets::installTexts(); }
    // One test fixes the clock; without this the tests after it would run at that time too.
    void cleanup() { Clock::reset(); }

    void aLineIsPricedFromItsChoices_data() {
        QTest::addColumn<bool>("size");
        QTest::addColumn<bool>("flavour");
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("discountedPrice");
        // Prices are for one unit and leave the add-ons out.
        QTest::addColumn<double>("discountAmount");
        // Size "Grande" 50, the crust 8, Calabresa "Grande" 60 under "highest".
        QTest::newRow("size and extra flavour") << true << true << 60.0 << 60.0 << 0.0;
        // The size's 50 replaces the list price of 40, the crust adds 8, and the product's
        // discount no longer applies.
        QTest::newRow("size, no flavour") << true << false << 58.0 << 58.0 << 0.0;
        // List price 40 plus crust 8 makes 48. The 10 % is taken from the 40 alone, so the
        // discount is 4 and not 4.8, which leaves 44.
        QTest::newRow("neither") << false << false << 48.0 << 44.0 << 4.0;
    }
    void aLineIsPricedFromItsChoices() {
        QFETCH(bool, size);
        QFETCH(bool, flavour);
        QFETCH(double, price);
        QFETCH(double, discountedPrice);
        QFETCH(double, discountAmount);
        Fixture f;
        ProductSelections s = f.plain(1, 3);
        // Variation index to chosen value indexes: 0 is "Tamanho" and its value 1 is "Grande".
        // Below, 1 is "Borda" and its value 0 is "Catupiry".
        if (size) s.selectedVariations.insert(0, {1});
        s.selectedVariations.insert(1, {0});
        // Two of the add-on at 5; none of the expected prices contains that 10.
        s.addOnQuantities[0] = 2;
        if (flavour) {
            FlavorGroup group;
            group.pricingRule = QStringLiteral("highest");
            s.flavorGroup = group;
            // Calabresa, whose own "Grande" costs 60. That is the highest price, and the crust's 8
            // is not put on top of it.
            s.selectedExtraFlavorIds = {2};
        }
        f.add(s);
        QCOMPARE(f.pos.cartList().size(), 1);
        const CartModel& line = *f.pos.cartList().first();
        QCOMPARE(line.price, price);
        QCOMPARE(line.discounted_price, discountedPrice);
        QCOMPARE(line.discount_amount, discountAmount);
        QCOMPARE(line.quantity, 3);
        QCOMPARE(line.add_on_ids.size(), 1);
        QCOMPARE(line.add_on_ids.first().quantity, std::optional<int>(2));
        // The crust stays listed, priced or not.
        QCOMPARE(line.variation.last().type, std::optional<QString>(QStringLiteral("Catupiry")));
        QCOMPARE(line.flavors.has_value(), flavour);
        // Two flavours share the pizza, so each has half.
        if (flavour) QCOMPARE(line.flavors->first().fraction, QStringLiteral("1/2"));
        QCOMPARE(f.snackbars.custom.last().message, QStringLiteral("Pizza adicionado ao carrinho"));
        QVERIFY(!f.snackbars.custom.last().isError);
    }

    void plainLinesMerge_data() {
        QTest::addColumn<QString>("held");  // what the cart holds of the soda first
        QTest::addColumn<int>("quantity");
        QTest::addColumn<QString>("note");
        // Counts the soda's lines alone; the pizza's line comes on top in the check.
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("firstQuantity");
        QTest::newRow("the same plain product") << "plain" << 1 << "" << 1 << 2;
        // One held and three added make four in the same line.
        QTest::newRow("three more units") << "plain" << 3 << "" << 1 << 4;
        QTest::newRow("a note keeps it apart") << "plain" << 1 << "sem gelo" << 2 << 1;
        // The held line's add-on does not stop the merge, while a note or a variation on it does.
        QTest::newRow("into a line with an add-on") << "addOn" << 1 << "" << 1 << 2;
        QTest::newRow("never into a line with a note") << "note" << 1 << "" << 2 << 1;
        QTest::newRow("never into a line with a variation") << "variation" << 1 << "" << 2 << 1;
    }
    void plainLinesMerge() {
        QFETCH(QString, held);
        QFETCH(int, quantity);
        QFETCH(QString, note);
        QFETCH(int, lines);
        QFETCH(int, firstQuantity);
        Fixture f;
        // The pizza takes index 0, so the soda is found at index 1 and a merge has to pick the
        // right line, not just the first.
        f.add(f.plain(1));
        CartModel first;
        // Left at its starting quantity of 1, on which the expected quantities build.
        first.product = f.loaded[2];
        if (held == QLatin1String("addOn")) first.add_on_ids = {CartModel::AddOn{9, 1}};
        if (held == QLatin1String("note")) first.note = QStringLiteral("com limão");
        if (held == QLatin1String("variation"))
            first.variation = {Variation::fromJson(Json{{"name", "Tipo"}, {"type", "Zero"}})};
        f.pos.addToCart(first);
        // Created after the cart is filled, so it counts only the signals of the add under test.
        QSignalSpy changes(&f.pos, &PosController::cartChanged);
        f.add(f.plain(3, quantity, note));
        QCOMPARE(f.pos.cartList().size(), 1 + lines);
        QCOMPARE(f.pos.cartList()[1]->quantity, firstQuantity);
        // A merge steps once per unit, each step told.
        if (lines == 1) QCOMPARE(changes.size(), quantity);
        QCOMPARE(f.snackbars.custom.last().message,
                 QStringLiteral("Coca-Cola adicionado ao carrinho"));
    }

    // Editing names the line by its index in the cart, and the new choices take the place of the
    // old ones.
    void anEditedLineIsReplacedInPlace() {
        Fixture f;
        f.add(f.plain(3));
        f.add(f.plain(1));
        ProductSelections edit = f.plain(3, 5, QStringLiteral("gelada"));
        // Points at the soda, the first line added.
        edit.editingIndex = 0;
        f.add(edit);
        QCOMPARE(f.pos.cartList().size(), 2);
        // The edit's 5 stands as it is and is not added to the 1 that was there.
        QCOMPARE(f.pos.cartList().first()->quantity, 5);
        QCOMPARE(f.pos.cartList().first()->note, std::optional<QString>(QStringLiteral("gelada")));
        QCOMPARE(f.snackbars.custom.last().message, QStringLiteral("Coca-Cola atualizado"));
        // A multi-flavour line is never merged, and its edit says so too.
        CartModel half;
        half.product = f.loaded[2];
        // Without an index the line is appended; with index 2, just below, it replaces the line
        // this call added.
        DeliveryCart::addMultiSaborLine(f.pos, half, std::nullopt);
        QCOMPARE(f.pos.cartList().size(), 3);
        DeliveryCart::addMultiSaborLine(f.pos, half, 2);
        QCOMPARE(f.pos.cartList().size(), 3);
        QCOMPARE(f.snackbars.custom.last().message, QStringLiteral("Coca-Cola atualizado"));
    }

    // The count is of lines, so five units in two lines read as "2 itens".
    void theBarCountsLinesAndChargesAddOnsPerUnit() {
        Fixture f;
        ProductSelections soda = f.plain(3, 3);
        f.add(soda);
        ProductSelections pizza = f.plain(1, 2);
        // One add-on for each pizza: with two pizzas its 5 is charged twice.
        pizza.addOnQuantities[0] = 1;
        f.add(pizza);
        // 3 × 8 + 2 × (36 + 5).
        QCOMPARE(DeliveryCart::continueText(f.pos.cartList()),
                 QStringLiteral("Continuar  (2 itens) - ") + PriceConverter::convertPrice(106));
    }

    void aProductOutOfItsWindowStopsTheOrder() {
        Fixture f;
        // One hour after the lunch product's window closes at 13:00.
        Clock::set(QDateTime(QDate(2026, 3, 17), QTime(14, 0)));
        f.add(f.plain(3));
        // A product without times is available at any hour.
        QVERIFY(!DeliveryCart::anyUnavailable(f.pos.cartList()));
        CartModel lunch;
        lunch.product = productFrom(R"({"id":4,"name":"Feijoada","price":40,
            "available_time_starts":"11:00:00","available_time_ends":"13:00:00"})");
        // Put straight into the controller, since this product is not among the loaded ones.
        f.pos.addToCart(lunch);
        QVERIFY(DeliveryCart::anyUnavailable(f.pos.cartList()));
        // With the lunch line at index 1 gone, the order may go on: one such line is enough to
        // stop it, and nothing of it lingers.
        f.pos.removeFromCart(1);
        QVERIFY(!DeliveryCart::anyUnavailable(f.pos.cartList()));
    }
};

}  // namespace DeliveryCartTest

QTEST_GUILESS_MAIN(DeliveryCartTest::TestDeliveryCart)
#include "tst_delivery_cart.moc"
