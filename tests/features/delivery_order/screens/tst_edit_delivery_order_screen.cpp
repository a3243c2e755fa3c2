/*
 * Runs the order editor in a hosted navigator, with the program's own controllers talking to a
 * scripted backend. A wired case calls wire(), then orderOf() to fill the JSON that the scripted
 * answers hand out, then one of the two open helpers, and resolved() before it works on the lines.
 * Checks find widgets by object name, read the form behind the screen, or read the body that the
 * save posted. cleanup() takes the screen down before the wiring it rests on. The last case needs
 * none of this and shows a detail panel by itself.
 */
#include <QtTest>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "common/widgets/custom_button_widget.h"
#include "features/auth/auth_registration.h"
#include "features/crediario/crediario_backend_double.h"
#include "features/crediario/crediario_registration.h"
#include "features/delivery_fee/delivery_fee_backend_double.h"
#include "features/delivery_fee/delivery_fee_registration.h"
#include "features/delivery_order/screens/delivery_order_routes.h"
#include "features/delivery_order/screens/edit_delivery_order_screen.h"
#include "features/delivery_order/screens/edit_item_options_sheet.h"
#include "features/order/controllers/order_controller.h"
#include "features/order/helpers/delivery_order_editor.h"
#include "features/order/order_registration.h"
#include "features/order/order_test_paths.h"
#include "features/order/widgets/order_detail_panel_widget.h"
#include "features/pos/pos_backend_double.h"
#include "features/pos/pos_registration.h"
#include "features/profile/profile_registration.h"
#include "features/restaurant/restaurant_registration.h"
#include "helper/get_di.h"
#include "helper/text/price_converter.h"
#include "support/event_loop.h"
#include "support/hosted_navigator.h"
#include "support/manual_debounce_timer.h"
#include "support/order_test_data.h"
#include "support/program_assets.h"
#include "support/screenshot.h"
#include "support/task_runner.h"
#include "support/test_theme.h"
#include "support/wiring_fixture.h"
#include "util/app_constants.h"
#include "util/json.h"

namespace EditDeliveryOrderScreenTest {

namespace {

// The 31 in the path is the id that orderOf() gives the order and that the open helpers load;
// change them together.
const QString editPath = QStringLiteral("/api/v1/vendor/orders/31/edit-delivery");
const QString productsPrefix = AppConstants::productDetailsUri + QLatin1Char('/');

// The menu's pizza, under the id that was asked for. It offers Bacon and Cheddar, while the
// ordered line also names Catupiry, which leaves that line unresolved. The max of 1 makes the
// sizes replace one another; the max of 2 stops a third flavour.
Json pizzaProduct(qint64 id) {
    return Json{
        {"id", id},
        {"name", "Pizza"},
        {"price", 40},
        {"add_ons", Json::array({{{"id", 7}, {"name", "Bacon"}, {"price", 4}},
                                 {{"id", 8}, {"name", "Cheddar"}, {"price", 3.5}}})},
        {"variations",
         Json::array({{{"name", "Tamanho"},
                       {"max", "1"},
                       {"values", Json::array({{{"label", "Média"}}, {{"label", "Grande"}}})}},
                      {{"name", "Sabores"},
                       {"max", "2"},
                       {"values", Json::array({{{"label", "Calabresa"}},
                                               {{"label", "Mussarela"}},
                                               {{"label", "Portuguesa"}}})}}})}};
}

}  // namespace

// The editor as the operator sees it, over the wiring against the double: the cards of a delivery
// and of a take-away order, the button held while the lines resolve, a line whose add-ons are
// gone, the options sheet of a line, the product search and the save that closes it.
class TestEditDeliveryOrderScreen final : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;
    std::unique_ptr<HostedNavigator> _hosted;
    std::shared_ptr<PosBackendDouble::State> _pos;
    // The order and its lines as the backend tells them. The handlers read them, and _holdProducts
    // too, when a request comes in, so a case may set them after wire() but must do so before it
    // opens the editor.
    Json _order;
    Json _lines;
    bool _holdProducts = false;
    // Not owned: the screen takes the timer over, so the pointer is good only while that screen
    // lives. It stays null unless openWithSearch() was used.
    ManualDebounceTimer* _timer = nullptr;
    QPointer<EditDeliveryOrderScreen> _screen;

    void wire() {
        _wiring = std::make_unique<WiringFixture>(ApiFixture::heldAnswerOptions());
        QVERIFY(_wiring->ready());
        _wiring->signIn(QStringLiteral("token-edit"));
        BackendDouble& b = _wiring->backend();
        CrediarioBackendDouble::install(b);
        auto fees = DeliveryFeeBackendDouble::install(b);
        fees->fees = Json::array({DeliveryFeeBackendDouble::fee(1, "Centro", 5)});
        _pos = PosBackendDouble::install(b);
        _pos->products = Json::array(
            {pizzaProduct(101), Json{{"id", 120}, {"name", "Refrigerante 2L"}, {"price", 12.5}}});
        b.on("GET", singleOrder,
             [this](const RecordedRequest&) { return ScriptedResponse::json(200, _order); });
        b.on("GET", orderDetails,
             [this](const RecordedRequest&) { return ScriptedResponse::json(200, _lines); });
        // Product 120 is the second entry of the products list. Other ids get the pizza under the
        // id cut from the path, so a path ending in /101 gives pizza 101.
        b.onPrefix("GET", productsPrefix, [this](const RecordedRequest& r) {
            const qint64 id = r.path.mid(productsPrefix.size()).toLongLong();
            ScriptedResponse answer = id == 120 ? ScriptedResponse::json(200, _pos->products[1])
                                                : ScriptedResponse::json(200, pizzaProduct(id));
            if (_holdProducts) answer.held();
            return answer;
        });
        b.respond("POST", editPath, ScriptedResponse::json(200, {{"message", "ok"}}));
        ProgramAssets::installTexts();
        registerAuth();
        registerProfile();
        registerRestaurant();
        registerOrder();
        registerCrediario();
        registerDeliveryFee();
        registerPos();
        Get::createStartObjects();
        _hosted = std::make_unique<HostedNavigator>(QSize(760, 1180));
        QVERIFY(_hosted->exposed());
        registerDeliveryOrderRoutes();
    }

    // Fills in address, fee and courier whatever the type, so the take-away case shows that those
    // cards go by the order type and not by missing data.
    void orderOf(const char* type) {
        _order = OrderTestData::order(31, "processing", type);
        _order["payment_method"] = "digital_payment";
        _order["payment_method_label"] = "pix";
        _order["order_note"] = "Tocar o interfone";
        _order["delivery_charge"] = 5;
        _order["matched_neighborhood"] = "Centro";
        _order["delivery_address"] = {{"contact_person_name", "Ana Souza"},
                                      {"contact_person_number", "+55 (11) 98765-4321"},
                                      {"address", "Rua das Flores, 10 - Centro"}};
        _order["delivery_man"] = {{"id", 4}, {"f_name", "Zé"}, {"l_name", "Lima"}};
        // The 52 is the price stored with the line and differs from the menu's 40, so a case can
        // tell which of the two the editor uses.
        Json pizza = OrderTestData::line(1, 31, "Pizza", 52, 2);
        pizza["food_id"] = 101;
        // One entry per group, with both flavours of the second group joined by a hyphen; the
        // editor has to take that text apart to tick the two.
        pizza["variation"] = Json::array({{{"type", "Grande"}}, {{"type", "Calabresa-Mussarela"}}});
        // These add-ons carry no ids and can be found in the menu only by name: Bacon becomes id
        // 7, Catupiry finds nothing.
        pizza["add_ons"] = Json::array({{{"name", "Bacon"}, {"price", 4}, {"quantity", 2}},
                                        {{"name", "Catupiry"}, {"price", 5}, {"quantity", 1}}});
        pizza["note"] = "sem cebola";
        Json soda = OrderTestData::line(2, 31, "Refrigerante 2L", 12.5, 1);
        soda["food_id"] = 120;
        soda["add_ons"] = Json::array();
        soda["variation"] = Json::array();
        _lines = Json::array({pizza, soda});
    }

    // Opens the editor as the board does: lines loaded first, then the editor of the container.
    void openThroughTheBoard() {
        awaitTask(Get::find<OrderController>().getOrderDetails(31));
        Get::find<DeliveryOrderEditor>().openEditDeliveryOrder(OrderModel::fromJson(_order));
        _screen = _hosted->waitForTop<EditDeliveryOrderScreen>();
        QVERIFY(_screen);
    }
    // Opens it with a search whose wait the case ends.
    void openWithSearch() {
        awaitTask(Get::find<OrderController>().getOrderDetails(31));
        auto timer = std::make_unique<ManualDebounceTimer>();
        // Taken before the timer is moved away; afterwards it is the case's only handle for ending
        // the wait.
        _timer = timer.get();
        const OrderModel order = OrderModel::fromJson(_order);
        // A lambda that captured the unique_ptr itself could not be copied, hence the shared
        // holder. The factory can hand the timer over once; a second run would pass a null one.
        auto holder = std::make_shared<std::unique_ptr<ManualDebounceTimer>>(std::move(timer));
        _screen = _hosted->open<EditDeliveryOrderScreen>(ViewKind::page, [order, holder] {
            return new EditDeliveryOrderScreen(editDeliveryOrderScreenDeps(), order,
                                               std::move(*holder));
        });
        QVERIFY(_screen);
    }

    // Looks below the host and gives the first match or null. Names that repeat, such as
    // editItemOptions with its button per line, need findChildren and an index instead.
    template <class T>
    T* find(const QString& name) const {
        return _hosted->host().findChild<T*>(name);
    }
    CustomButtonWidget* saveButton() const {
        return find<CustomButtonWidget>(QStringLiteral("editOrderSave"));
    }
    // Polls until no line is loading its product any more, then runs queued work so that the
    // widgets catch up with the form. The null test comes first because the editor may not be
    // there.
    void resolved() {
        QTRY_VERIFY(_screen && !_screen->model()->form().anyResolving());
        EventLoop::runQueued();
    }
    void click(QAbstractButton* button) {
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        EventLoop::runQueued();
    }
    // Absent and hidden count alike: a card that was never built and one that was built but hidden
    // both give false.
    bool shown(const QString& name) const {
        QWidget* w = find<QWidget>(name);
        return w && w->isVisible();
    }

private Q_SLOTS:
    void initTestCase() {
        ProgramAssets::load();
        TestTheme::apply(false);
    }
    // QtTest uses one object for the whole run, so what a case leaves in these fields would reach
    // the next one.
    void init() {
        _holdProducts = false;
        _timer = nullptr;
    }
    // The editor goes first, while the controllers and the backend it was built on still exist;
    // then open requests settle, and the container is emptied last. The wiring is tested for null
    // because the panel case never builds one.
    void cleanup() {
        _screen = nullptr;
        _hosted.reset();
        if (_wiring) QVERIFY(_wiring->settle());
        _wiring.reset();
        Get::reset();
    }

    void aDeliveryOrderWaitsForItsLines() {
        wire();
        orderOf("delivery");
        _holdProducts = true;
        openThroughTheBoard();
        // Two lines, two products: 101 and 120 are asked for separately, and both answers are now
        // held back.
        QTRY_COMPARE(_wiring->backend().heldCount(), 2);
        QCOMPARE(saveButton()->label(), QStringLiteral("Carregando itens..."));
        QVERIFY(!saveButton()->isEnabled());
        QCOMPARE(find<QLabel>(QStringLiteral("editItemLoading"))->text(),
                 QStringLiteral("Carregando complementos e variações..."));
        _wiring->backend().releaseHeld();
        resolved();
        QCOMPARE(saveButton()->label(), QStringLiteral("Salvar alterações"));
        QVERIFY(saveButton()->isEnabled());
        QCOMPARE(find<QLineEdit>(QStringLiteral("editOrderName"))->text(),
                 QStringLiteral("Ana Souza"));
        QCOMPARE(find<QLineEdit>(QStringLiteral("editOrderFee"))->text(), QStringLiteral("5,00"));
        QCOMPARE(find<QLabel>(QStringLiteral("editOrderNeighborhood"))->text(),
                 QStringLiteral("Bairro: Centro"));
        QCOMPARE(find<QLabel>(QStringLiteral("editOrderCourier"))->text(),
                 QStringLiteral("Zé Lima"));
        // Two pizzas at 52 and the soda at 12.50 make 116.50; the delivery fee of 5 is not part of
        // the subtotal.
        QCOMPARE(find<QLabel>(QStringLiteral("editOrderSubtotal"))->text(),
                 PriceConverter::convertPrice(52 * 2 + 12.5));
        QVERIFY(!shown(QStringLiteral("editOrderEatInCard")));
        // Catupiry is gone from the menu: the pizza says so; the soda has nothing to choose.
        QVERIFY(shown(QStringLiteral("editItemUnresolved")));
        const QList<QPushButton*> edits =
            _hosted->host().findChildren<QPushButton*>(QStringLiteral("editItemOptions"));
        QCOMPARE(edits.size(), 2);
        QVERIFY(edits[0]->isEnabled());
        QVERIFY(!edits[1]->isEnabled());
        QVERIFY(Screenshot::saveLightAndDark(_hosted->host(),
                                             QStringLiteral("edit_delivery_order_delivery")));
    }

    void aTakeAwayOrderShowsItsOwnCards() {
        wire();
        orderOf("take_away");
        openThroughTheBoard();
        resolved();
        QVERIFY(shown(QStringLiteral("editOrderEatInCard")));
        QVERIFY(!shown(QStringLiteral("editOrderAddressCard")));
        QVERIFY(!shown(QStringLiteral("editOrderFeeCard")));
        QVERIFY(!shown(QStringLiteral("editOrderCourierCard")));
        // Without a stored choice neither segment is drawn chosen.
        QVERIFY(
            !find<QPushButton>(QStringLiteral("editOrderEatIn"))->property("selected").toBool());
        QVERIFY(!find<QPushButton>(QStringLiteral("editOrderToGo"))->property("selected").toBool());
        QVERIFY(Screenshot::saveLightAndDark(_hosted->host(),
                                             QStringLiteral("edit_delivery_order_take_away")));
        click(find<QPushButton>(QStringLiteral("editOrderEatIn")));
        QVERIFY(find<QPushButton>(QStringLiteral("editOrderEatIn"))->property("selected").toBool());
        click(saveButton());
        QTRY_COMPARE(_wiring->backend().requestCount(editPath), 1);
        // Besides the new eat_in value, the body must carry what the operator did not touch: the
        // type, the payment label and the line's note.
        const Json body = _wiring->backend().requestsTo(editPath).first().json();
        QCOMPARE(body["eat_in"], true);
        QCOMPARE(body["order_type"], "take_away");
        QCOMPARE(body["payment_method_label"], "pix");
        QCOMPARE(body["cart"][0]["note"], "sem cebola");
        // The accepted edit closes the editor.
        QTRY_VERIFY(!_hosted->top<EditDeliveryOrderScreen>());
    }

    void theOptionsSheetOfALine() {
        wire();
        orderOf("delivery");
        openThroughTheBoard();
        resolved();
        click(_hosted->host().findChildren<QPushButton*>(QStringLiteral("editItemOptions"))[0]);
        EditItemOptionsSheet* sheet = _hosted->waitForTop<EditItemOptionsSheet>();
        QVERIFY(sheet);
        QCOMPARE(find<QLabel>(QStringLiteral("editOptionsCurrent"))->text(),
                 QStringLiteral("Atualmente: Grande / Calabresa-Mussarela"));
        // Button names give group and value, both counted from 0: editOption_0_1 is Grande in
        // Tamanho, while editOption_1_0 and editOption_1_1 are the two flavours of the stored
        // text.
        QVERIFY(find<QPushButton>(QStringLiteral("editOption_0_1"))->isChecked());
        QVERIFY(find<QPushButton>(QStringLiteral("editOption_1_0"))->isChecked());
        QVERIFY(find<QPushButton>(QStringLiteral("editOption_1_1"))->isChecked());
        QVERIFY(!find<QPushButton>(QStringLiteral("editOption_1_2"))->isChecked());
        // Add-on widgets are named by add-on id, not by position: 7 is Bacon, ordered with a
        // quantity of 2.
        QCOMPARE(find<QLabel>(QStringLiteral("editAddOnQty_7"))->text(), QStringLiteral("2"));
        QVERIFY(Screenshot::saveLightAndDark(_hosted->host(),
                                             QStringLiteral("edit_item_options_sheet")));
        // Two flavours at most: a third changes nothing; the size replaces the size.
        click(find<QPushButton>(QStringLiteral("editOption_1_2")));
        QTRY_VERIFY(!find<QPushButton>(QStringLiteral("editOption_1_2"))->isChecked());
        click(find<QPushButton>(QStringLiteral("editOption_0_0")));
        QTRY_VERIFY(find<QPushButton>(QStringLiteral("editOption_0_0"))->isChecked());
        find<QCheckBox>(QStringLiteral("editAddOn_8"))->click();
        QTRY_VERIFY(find<QLabel>(QStringLiteral("editAddOnQty_8")));
        click(find<QPushButton>(QStringLiteral("editOptionsConfirm")));
        QTRY_VERIFY(!_hosted->top<EditItemOptionsSheet>());
        const EditItem& pizza = *_screen->model()->form().cart[0];
        QCOMPARE(pizza.currentVariationLabel, QStringLiteral("Média / Calabresa-Mussarela"));
        QCOMPARE(pizza.addOnIds, (QList<qint64>{7, 8}));
        // The line keeps its stored 52: neither the new size nor Cheddar at 3.5 changes it, and
        // the menu's 40 does not replace it.
        QCOMPARE(pizza.price, 52.0);
        QTRY_VERIFY(!shown(QStringLiteral("editItemUnresolved")));
    }

    void aSearchedProductBecomesALine() {
        wire();
        orderOf("delivery");
        openWithSearch();
        resolved();
        QLineEdit* search = find<QLineEdit>(QStringLiteral("productSearchInput"));
        QVERIFY(search);
        search->setFocus();
        QTest::keyClicks(search, QStringLiteral("refri"));
        // The case ends the wait by hand, so no real time has to pass after the last key; the
        // result still arrives later and is polled for.
        QVERIFY(_timer->fire());
        QTRY_VERIFY(find<QPushButton>(QStringLiteral("productSuggestion_0")));
        search->clear();
        QTest::keyClicks(search, QStringLiteral("lasanha"));
        QVERIFY(_timer->fire());
        QTRY_VERIFY(find<QLabel>(QStringLiteral("productSuggestionsEmpty")));
        QCOMPARE(find<QLabel>(QStringLiteral("productSuggestionsEmpty"))->text(),
                 QStringLiteral("Nenhum produto encontrado"));
        search->clear();
        QTest::keyClicks(search, QStringLiteral("pizza"));
        QVERIFY(_timer->fire());
        QTRY_VERIFY(find<QPushButton>(QStringLiteral("productSuggestion_0")));
        click(find<QPushButton>(QStringLiteral("productSuggestion_0")));
        // A product with options opens its sheet once it has loaded.
        QVERIFY(_hosted->waitForTop<EditItemOptionsSheet>());
        // Two lines came with the order and the pizza is the third, already in the cart while its
        // sheet is still open. Having no stored price, it takes the menu's 40.
        QCOMPARE(_screen->model()->form().cart.size(), 3);
        QCOMPARE(_screen->model()->form().cart.last()->price, 40.0);
        QCOMPARE(search->text(), QString());
    }

    // The panel is given its order and facts directly. Without an editor the button is there but
    // disabled; for an order in handover it is missing altogether, even with an editor.
    void theBoardPanelOffersTheEditorOnlyWhenThereIsOne() {
        OrderDetailPanelWidget panel;
        const OrderModel order =
            OrderModel::fromJson(OrderTestData::order(31, "processing", "delivery"));
        OrderDetailPanelWidget::Facts facts;
        panel.show(order, facts);
        QVERIFY(!panel.findChild<QToolButton*>(QStringLiteral("boardEditButton"))->isEnabled());
        facts.editorAvailable = true;
        panel.show(order, facts);
        auto* edit = panel.findChild<QToolButton*>(QStringLiteral("boardEditButton"));
        QVERIFY(edit->isEnabled());
        QSignalSpy asked(&panel, &OrderDetailPanelWidget::editRequested);
        edit->click();
        QCOMPARE(asked.size(), 1);
        panel.show(OrderModel::fromJson(OrderTestData::order(32, "handover", "delivery")), facts);
        QVERIFY(!panel.findChild<QToolButton*>(QStringLiteral("boardEditButton")));
    }
};

}  // namespace EditDeliveryOrderScreenTest

// QTEST_MAIN supplies main() with the application object. The Q_OBJECT class stands in this .cpp,
// so its moc file has to be included below it.
QTEST_MAIN(EditDeliveryOrderScreenTest::TestEditDeliveryOrderScreen)
#include "tst_edit_delivery_order_screen.moc"
