/*
 * Checks the cart line's tile, the texts under its name and the cart sheet's employee rules,
 * without a back end. A shared sample line goes straight to the text helpers, or into a real
 * controller whose service gives empty answers. Tiles built on that controller are driven by
 * direct calls and by mouse events, and the result is read back from the controller's cart, not
 * from the tile. Each test builds its own objects, but inside the cart test the steps follow on
 * from one another and can't be reordered. The employee checks call plain functions and need
 * neither controller nor widget.
 */
#include <QtTest>

#include <QLabel>

#include "features/pos/controllers/pos_controller.h"
#include "features/pos/domain/services/pos_service_interface.h"
#include "features/pos/helpers/cart_line_texts.h"
#include "features/pos/helpers/cart_sheet_rules.h"
#include "features/pos/widgets/pos_product_widget.h"
#include "support/event_loop.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace PosProductWidgetTest {

namespace {

// The tile never reaches the back end: a service that answers nothing is enough.
class NoService final : public PosServiceInterface {
public:
    // The co_return is what makes each of these bodies a coroutine, so a caller can await it like
    // a real request and gets a default Response.
    QCoro::Task<Response> placeOrder(Json) override { co_return Response{}; }
    QCoro::Task<Response> closeTable(Json) override { co_return Response{}; }
    // Answers with no list at all, which the caller can tell from a search that found nothing.
    QCoro::Task<std::optional<QList<Product>>> searchProductList(QString) override {
        co_return std::nullopt;
    }
    QCoro::Task<Response> listPartialPayments(qint64) override { co_return Response{}; }
    QCoro::Task<Response> addPartialPayment(qint64, Json) override { co_return Response{}; }
    QCoro::Task<Response> deletePartialPayment(qint64, std::optional<QString>) override {
        co_return Response{};
    }
    QCoro::Task<Response> requestWaiterPayment(qint64) override { co_return Response{}; }
    QCoro::Task<Response> getLatestWaiterPaymentNote(qint64) override { co_return Response{}; }
    QCoro::Task<Response> saveWaiterPayment(qint64, Json) override { co_return Response{}; }
    QCoro::Task<Response> getRunningOrders() override { co_return Response{}; }
    QCoro::Task<Response> getLatestOrders() override { co_return Response{}; }
    QCoro::Task<Response> getOrderLines(qint64) override { co_return Response{}; }
    QString employeeEmail() const override { return {}; }
    bool skipNoEmployeeWarning() const override { return false; }
    void setSkipNoEmployeeWarning() override {}
};

// The amounts agree with each other: 30 less the discount of 3 is 27. Quantity isn't set here, and
// the cart test counts on the default being 1, since a single minus must remove such a line.
CartModel burger() {
    CartModel line;
    line.product = Product::fromJson(*json::parse(R"({"id":3,"name":"X-Tudo","price":30,
        "variations":[{"name":"Molhos","values":[]}],
        "add_ons":[{"id":7,"name":"Bacon","price":4},{"id":8,"name":"Ovo","price":2},
                   {"id":9,"name":"Cheddar","price":3}]})"));
    line.price = 30;
    line.discounted_price = 27;
    line.discount_amount = 3;
    // The third add-on chosen twice, then the first once.
    line.add_on_ids = {CartModel::AddOn{9, 2}, CartModel::AddOn{7, 1}};
    // One type string holds both chosen values, joined by a hyphen; the second variation has an
    // empty type, so it must add nothing to the text.
    Variation sauces;
    sauces.name = QStringLiteral("Molhos");
    sauces.type = QStringLiteral("Barbecue-Mostarda");
    Variation empty;
    empty.name = QStringLiteral("Ponto");
    empty.type = QString();
    line.variation = {sauces, empty};
    return line;
}

}  // namespace

// A cart line's tile: what it writes under the name and what its controls do to the cart; and
// how the cart sheet names the employees.
class TestPosProductWidget : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theLinesChoicesInWords() {
        const CartModel line = burger();
        // The text follows the product's own add-on order, not the order of choice: ids 9 and 7
        // were picked, yet 7 (Bacon) comes first. Id 8 wasn't picked and is left out. The two
        // spaces after the comma are part of the expected text.
        QCOMPARE(CartLineTexts::addOns(line), QStringLiteral("Bacon (1),  Cheddar (2)"));
        QCOMPARE(CartLineTexts::variations(line), QStringLiteral("Molhos: Barbecue, Mostarda"));
        // The line still holds its chosen variations; without the product's list the text must be
        // empty all the same.
        CartModel plain = line;
        plain.product.variations.reset();
        QCOMPARE(CartLineTexts::variations(plain), QString());
        CartModel pizza;
        // The trailing space in the second name is deliberate: the expected text has it trimmed.
        pizza.flavors = QList<CartFlavor>{
            CartFlavor{1, QStringLiteral("Calabresa"), 40, QStringLiteral("1/3"), std::nullopt},
            CartFlavor{2, QStringLiteral("Atum "), 45, QStringLiteral("1/3"), std::nullopt}};
        QCOMPARE(CartLineTexts::flavors(pizza), QStringLiteral("1/3 Calabresa  •  1/3 Atum"));
        QCOMPARE(CartLineTexts::flavors(CartModel{}), QString());
    }

    // Both lines hold the same product and differ in note and quantity, and they must stay two
    // lines. Locals are destroyed in reverse order, so the tiles go before the controller, and the
    // controller before its service.
    void theTileChangesTheCart() {
        NoService service;
        PosController pos(service, PosControllerDeps{});
        CartModel one = burger();
        one.note.reset();
        pos.addToCart(one);
        CartModel two = burger();
        two.quantity = 2;
        two.note = QStringLiteral("sem cebola");
        pos.addToCart(two);

        // The false argument is what brings up the veil; the tile for the other line passes true
        // and must have none.
        PosProductWidget second(pos, pos.cartList()[1], 1, false, {});
        QVERIFY(second.findChild<QLabel*>(QStringLiteral("unavailableVeil")));
        QCOMPARE(second.findChild<QLabel*>(QStringLiteral("lineNote"))->text(),
                 QStringLiteral("sem cebola"));
        // From quantity 2, minus only lowers the count to 1 and the line stays; plus then restores
        // the 2 that a later check relies on.
        second.minus();
        QCOMPARE(pos.cartList().size(), 2);
        QCOMPARE(pos.cartList()[1]->quantity, 1);
        second.plus();
        QCOMPARE(pos.cartList()[1]->quantity, 2);

        bool edited = false;
        PosProductWidget first(pos, pos.cartList()[0], 0, true, [&] { edited = true; });
        QVERIFY(!first.findChild<QLabel*>(QStringLiteral("unavailableVeil")));
        QVERIFY(!first.findChild<QLabel*>(QStringLiteral("lineNote")));
        QVERIFY(first.findChild<QLabel*>(QStringLiteral("lineUnitPrice"))
                    ->text()
                    .contains(QStringLiteral("30")));
        QTest::mouseClick(first.findChild<QWidget*>(QStringLiteral("lineEdit")), Qt::LeftButton);
        QVERIFY(edited);
        // At quantity 1, minus removes the line, so the noted one moves from index 1 to 0 with its
        // quantity of 2. The tile built for index 1 must not be used after this.
        first.minus();
        QCOMPARE(pos.cartList().size(), 1);
        QCOMPARE(pos.cartList()[0]->quantity, 2);

        PosProductWidget swiped(pos, pos.cartList()[0], 0, true, {});
        // The tile is never shown, so its size is set by hand: the drag from x 20 to 320 then
        // covers 300 of 400 pixels.
        swiped.resize(400, 90);
        QTest::mousePress(&swiped, Qt::LeftButton, {}, QPoint(20, 40));
        // Built by hand so that it carries the left button as still held during the move.
        // sendEvent delivers it at once and doesn't take ownership, so it can live on the stack.
        QMouseEvent move(QEvent::MouseMove, QPointF(320, 40), QPointF(320, 40), Qt::LeftButton,
                         Qt::LeftButton, {});
        QCoreApplication::sendEvent(&swiped, &move);
        QTest::mouseRelease(&swiped, Qt::LeftButton, {}, QPoint(320, 40));
        // Unlike minus, the swipe drops the whole line, although its quantity was 2.
        QVERIFY(pos.cartList().isEmpty());
    }

    // Column names and types must match the QFETCH calls of the test these rows feed. The rows
    // cover a lower-case first name giving a capital letter, a fixed value written with two
    // decimals, and an employee with neither name nor value.
    void employeesInTheSheet_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("commission");
        QTest::addColumn<QString>("letter");
        QTest::newRow("percentage")
            << R"({"f_name":"ana","l_name":"Lima","commission_type":"percentage","commission_value":10})"
            << "10%"
            << "A";
        QTest::newRow("value")
            << R"({"f_name":"Bruno","commission_type":"fixed","commission_value":5})"
            << "R$ 5.00"
            << "B";
        QTest::newRow("no value") << R"({"commission_type":"fixed"})"
                                  << "Sem comissão"
                                  << "?";
    }
    void employeesInTheSheet() {
        QFETCH(QString, json);
        QFETCH(QString, commission);
        QFETCH(QString, letter);
        // The local string named json doesn't get in the way of json::parse, because a name before
        // :: is looked up only among namespaces and types.
        const EmployeeModel employee = EmployeeModel::fromJson(*json::parse(json.toStdString()));
        QCOMPARE(CartSheetRules::commissionText(employee), commission);
        QCOMPARE(CartSheetRules::avatarLetter(employee), letter);
    }

    // With the flag false nobody is chosen, even though the email matches. With it true the
    // matching email wins (id 8), an unknown email falls back to the first of the staff (id 7),
    // and an empty staff list gives nobody.
    void whoIsChosenAtFirst() {
        EmployeeModel ana;
        ana.id = 7;
        ana.email = QStringLiteral("ana@x.com");
        EmployeeModel bruno;
        bruno.id = 8;
        bruno.email = QStringLiteral("bruno@x.com");
        const QList<EmployeeModel> staff{ana, bruno};
        QVERIFY(!CartSheetRules::initialEmployee(false, QStringLiteral("bruno@x.com"), staff));
        QCOMPARE(CartSheetRules::initialEmployee(true, QStringLiteral("bruno@x.com"), staff)->id,
                 std::optional<qint64>(8));
        QCOMPARE(CartSheetRules::initialEmployee(true, QStringLiteral("x@x.com"), staff)->id,
                 std::optional<qint64>(7));
        QVERIFY(!CartSheetRules::initialEmployee(true, QStringLiteral("x@x.com"), {}));
    }
};

}  // namespace PosProductWidgetTest

// Supplies main with the application object that widgets need. The moc include after it is
// required because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(PosProductWidgetTest::TestPosProductWidget)
#include "tst_pos_product_widget.moc"
