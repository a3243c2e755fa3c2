/*
 * Runs TableOrderScreen with the program's feature registrations on top of scripted backend
 * answers, from the menu to the placed order. wire() has to come first in each case: it scripts
 * the answers, registers the features, loads profile and tables and makes the navigator host.
 * openScreen() then goes to a table's route and waits for the products. After that the cases click
 * on widgets by object name and read the outcome from the screen, the PosController or the orders
 * recorded in _pos. cleanup() takes host and wiring down and resets the clock.
 */
#include <QtTest>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

#include "common/widgets/application_theme.h"
#include "common/widgets/navigator_host_widget.h"
#include "features/addon_group/addon_group_registration.h"
#include "features/auth/auth_registration.h"
#include "features/category/category_registration.h"
#include "features/employee/employee_registration.h"
#include "features/flavor_group/flavor_group_registration.h"
#include "features/pos/controllers/pos_controller.h"
#include "features/pos/helpers/table_order_placement.h"
#include "features/pos/pos_backend_double.h"
#include "features/pos/pos_registration.h"
#include "features/pos/screens/multi_sabor_picker_sheet.h"
#include "features/pos/screens/pos_routes.h"
#include "features/pos/screens/product_customization_sheet.h"
#include "features/pos/screens/table_cart_sheet.h"
#include "features/pos/screens/table_order_screen.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/profile/profile_registration.h"
#include "features/restaurant/controllers/restaurant_controller.h"
#include "features/restaurant/restaurant_registration.h"
#include "features/splash/splash_registration.h"
#include "features/table/controllers/table_controller.h"
#include "features/table/table_registration.h"
#include "helper/get_di.h"
#include "helper/navigation/navigation.h"
#include "helper/route_helper.h"
#include "helper/text/price_converter.h"
#include "support/event_loop.h"
#include "support/hosted_navigator.h"
#include "support/program_assets.h"
#include "support/screenshot.h"
#include "support/table_floor_double.h"
#include "support/task_runner.h"
#include "support/wiring_fixture.h"
#include "theme/dark_theme.h"
#include "theme/light_theme.h"
#include "util/app_constants.h"
#include "util/clock.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace TableOrderScreenTest {

namespace {

// Ten products, eight of them active: 3 and 14 have status 0. The cases lean on these details: 2
// costs 12 less 2, so 10; 4 can be had from 00:00 to 00:01 only; 5 has a variation with min 1
// although required is off; 10 takes three flavours from subcategory 51, where 11 to 14 cost 40,
// 50, 45 and 48. Changing a price or status here changes the numbers expected below.
Json menu() {
    return *json::parse(R"([
      {"id":1,"name":"Café com leite","price":8,"status":1,"category_ids":[{"id":"3"},{"id":"31"}]},
      {"id":2,"name":"Pão de queijo","description":"Porção com 6","price":12,"discount":2,
       "discount_type":"amount","status":1,"category_ids":[{"id":"3"}],
       "add_ons":[{"id":7,"name":"Requeijão","price":3}]},
      {"id":3,"name":"Fora do cardápio","price":5,"status":0,"category_ids":[{"id":"3"}]},
      {"id":4,"name":"Feijoada","price":40,"status":1,"category_ids":[{"id":"4"}],
       "available_time_starts":"00:00","available_time_ends":"00:01"},
      {"id":5,"name":"X-Salada","price":25,"status":1,"category_ids":[{"id":"4"}],
       "variations":[{"name":"Ponto","type":"single","min":"1","max":"1","required":"off",
                      "values":[{"label":"Mal passado","optionPrice":"0"}]}]},
      {"id":10,"name":"Pizza 3 sabores","price":0,"status":1,"multi_sabor_slot":3,
       "multi_sabor_pricing_rule":"highest","multi_sabor_subcategory_ids":[51],
       "category_ids":[{"id":"5"}]},
      {"id":11,"name":"Calabresa","price":40,"status":1,"category_ids":[{"id":"5"},{"id":"51"}]},
      {"id":12,"name":"Marguerita","price":50,"status":1,"category_ids":[{"id":"5"},{"id":"51"}]},
      {"id":13,"name":"Portuguesa","price":45,"status":1,"category_ids":[{"id":"5"},{"id":"51"}]},
      {"id":14,"name":"Atum","price":48,"status":0,"category_ids":[{"id":"5"},{"id":"51"}]}])");
}

}  // namespace

// The table order screen over the program's wiring against the double: the menu as it filters,
// products into the cart three ways, the cart sheet with its employee and placing.
class TestTableOrderScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;
    // Declared after _wiring and reset before it in cleanup(), so the widgets go before what they
    // are wired to.
    std::unique_ptr<HostedNavigator> _hosted;
    std::shared_ptr<PosBackendDouble::State> _pos;

    // Called by the cases themselves and not from an init(), because the user type differs between
    // them. The order counts: the answers are scripted before the features are registered and
    // begin to ask, and the profile is loaded before the tables of its restaurant. A QVERIFY that
    // fails in here ends wire() only, not the case that called it.
    void wire(const QString& userType = QStringLiteral("vendor")) {
        _wiring = std::make_unique<WiringFixture>();
        QVERIFY(_wiring->ready());
        _wiring->signIn(QStringLiteral("token-pos"), userType);
        BackendDouble& b = _wiring->backend();
        // The tax of 10 is a percentage added to the cart's total: 18.00 becomes 19.80 in
        // theCartSheetPlacesWithTheEmployee().
        b.respond("GET", QStringLiteral("/api/v1/vendor/profile"),
                  ScriptedResponse::json(
                      200, Json{{"f_name", "Maria"},
                                {"restaurants", Json::array({{{"id", 10}, {"tax", 10}}})}}));
        const Json products = menu();
        b.respond("GET", AppConstants::productListUri,
                  ScriptedResponse::json(200, Json{{"total_size", products.size()},
                                                   {"limit", "500"},
                                                   {"offset", "1"},
                                                   {"products", products}}));
        b.respond("GET", AppConstants::categoryListUri,
                  ScriptedResponse::json(200, *json::parse(R"([{"id":3,"name":"Lanches"},
                      {"id":4,"name":"Pratos"},{"id":5,"name":"Pizzas"},{"id":6,"name":"Vazia"}])")));
        b.respond("GET", AppConstants::addonGroupUri, ScriptedResponse::json(200, Json::array()));
        b.respond("GET", AppConstants::flavorGroupUri, ScriptedResponse::json(200, Json::array()));
        // The first e-mail is the one anEmployeeStartsWithThemselves() stores for the signed-in
        // user. The second employee has null for last name and role, so the list also has to cope
        // with those, and a fixed commission where the first has a percentage.
        b.respond(
            "GET", AppConstants::employeeListUri,
            ScriptedResponse::json(200, *json::parse(R"([{"id":7,"f_name":"Ana","l_name":"Lima",
                      "email":"ana@x.com","role":{"name":"Garçom"},"commission_type":"percentage",
                      "commission_value":10},{"id":8,"f_name":"Bruno","l_name":null,"role":null,
                      "commission_type":"fixed","commission_value":5}])")));
        TableFloorDouble::install(b);
        Json tables = Json::array();
        for (qint64 n = 1; n <= 12; ++n)
            tables.push_back(RestaurantTableModel::freeTable(n).toJson());
        TableFloorDouble::setFloor(b, TableFloorDouble::defaultRestaurantId,
                                   {{"tables_enabled", true},
                                    {"table_count", 12},
                                    {"tables_data", tables},
                                    {"table_fees", Json::array()}});
        _pos = PosBackendDouble::install(b);
        ProgramAssets::installTexts();
        registerAuth();
        registerAddonGroup();
        registerFlavorGroup();
        registerProfile();
        registerSplash();
        registerCategory();
        registerEmployee();
        registerTable();
        registerRestaurant();
        registerPos();
        Get::createStartObjects();
        awaitTask(Get::find<ProfileController>().getProfile());
        awaitTask(Get::find<TableController>().loadTablesForCurrentRestaurant());
        _hosted = std::make_unique<HostedNavigator>(QSize(900, 800));
        QVERIFY(_hosted->exposed());
        registerPosRoutes();
    }

    // Returns null when the screen or the product list does not turn up in time, or when the
    // wiring does not settle, so callers check the result first. Waiting for the screen alone
    // would not do, as the cases go straight to the product cards.
    TableOrderScreen* openScreen(const RestaurantTableModel& table) {
        Navigation::toNamed(PosRoutes::getTableOrderRoute(table));
        if (!EventLoop::waitUntil(
                [this] { return screen() && Get::find<RestaurantController>().productList(); }) ||
            !_wiring->settle())
            return nullptr;
        EventLoop::runQueued();
        return screen();
    }
    TableOrderScreen* screen() const {
        return _hosted->host().findChild<TableOrderScreen*>(QStringLiteral("tableOrderScreen"));
    }
    template <class T>
    T* find(const QString& name) const {
        return _hosted->host().findChild<T*>(name);
    }
    // Takes a pointer for buttons whose name is not unique: the cards share the name productAdd,
    // so callers look it up inside one card. A null pointer fails the check here, but the calling
    // case still goes on.
    void tap(QAbstractButton* button) {
        QVERIFY(button);
        // A check box takes a click on its mark or its text only.
        const QPoint at = qobject_cast<QCheckBox*>(button) ? QPoint(8, button->height() / 2)
                                                           : button->rect().center();
        QTest::mouseClick(button, Qt::LeftButton, {}, at);
        EventLoop::runQueued();
    }
    void tap(const QString& name) { tap(find<QAbstractButton>(name)); }
    // Asked for at each call, since wire() registers the features anew for each case and a kept
    // reference would go stale.
    PosController& cart() { return Get::find<PosController>(); }
    QString lastSnackbar() const {
        return _wiring->snackbars().custom.isEmpty() ? QString()
                                                     : _wiring->snackbars().custom.last().message;
    }

private Q_SLOTS:
    void initTestCase() {
        ProgramAssets::load();
        applyApplicationTheme(buildLightTheme(QColor(0xFF, 0x7A, 0x00)));
    }
    // Pending work may finish while host and wiring still exist; only then are they destroyed. The
    // clock is reset because a time set by one case would otherwise hold in the next.
    void cleanup() {
        if (_wiring) _wiring->settle();
        _hosted.reset();
        _wiring.reset();
        Clock::reset();
    }

    void theMenuFilters() {
        wire();
        // At 14:00 product 4 is outside its hours of 00:00 to 00:01. It still counts among the
        // matching products, which is why 8 are expected.
        Clock::set(QDateTime(QDate(2026, 3, 17), QTime(14, 0)));
        TableOrderScreen* s = openScreen(RestaurantTableModel::freeTable(12));
        QVERIFY(s);
        QVERIFY(find<QLabel>(QStringLiteral("tableOrderTitle"))
                    ->text()
                    .endsWith(
                        TableOrderPlacement::tableOrderLabel(RestaurantTableModel::freeTable(12))));
        // Every active product; never the one with status 0.
        QCOMPARE(s->matchingProducts(), 8);
        QVERIFY(!find<QWidget>(QStringLiteral("productCard_3")));
        // A category without products gets no chip.
        QVERIFY(find<QWidget>(QStringLiteral("chip_3")));
        QVERIFY(!find<QWidget>(QStringLiteral("chip_6")));
        // Search looks past case and accents, so CAFE finds Café. It reads descriptions too: the
        // word porção below occurs only in that of product 2.
        find<QLineEdit>(QStringLiteral("tableOrderSearch"))->setText(QStringLiteral("CAFE"));
        QCOMPARE(s->matchingProducts(), 1);
        QVERIFY(find<QWidget>(QStringLiteral("productCard_1")));
        find<QLineEdit>(QStringLiteral("tableOrderSearch"))->setText(QStringLiteral("porção"));
        QCOMPARE(s->matchingProducts(), 1);
        find<QLineEdit>(QStringLiteral("tableOrderSearch"))->clear();
        tap(QStringLiteral("chip_3"));
        // Products 1 and 2. Product 3 is in the category as well but is not active.
        QCOMPARE(s->matchingProducts(), 2);
        // The product outside its window is dimmed and does not react.
        tap(QStringLiteral("chip_4"));
        QVERIFY(!find<QPushButton>(QStringLiteral("productCard_4"))->isEnabled());
        // A second tap on the chosen chip lifts the filter, while a tap on another chip, as from 3
        // to 4 above, moves it.
        tap(QStringLiteral("chip_4"));
        QCOMPARE(s->matchingProducts(), 8);
    }

    // A keystroke keeps the cards of the products still listed; a card is drawn anew when its
    // product leaves the list, when its count in the cart changes or when its availability does.
    void keystrokesKeepTheCardsStillListed() {
        wire();
        Clock::set(QDateTime(QDate(2026, 3, 17), QTime(14, 0)));
        TableOrderScreen* s = openScreen(RestaurantTableModel::freeTable(7));
        QVERIFY(s);
        auto* search = find<QLineEdit>(QStringLiteral("tableOrderSearch"));
        // A QPointer turns null when its widget is deleted, so these tell a card that was kept
        // from one drawn anew under the same name.
        const QPointer<QWidget> cafe = find<QWidget>(QStringLiteral("productCard_1"));
        const QPointer<QWidget> pao = find<QWidget>(QStringLiteral("productCard_2"));
        const QPointer<QPushButton> feijoada = find<QPushButton>(QStringLiteral("productCard_4"));
        QVERIFY(cafe && pao && feijoada);
        QVERIFY(!feijoada->isEnabled());
        // The letter is found in all three: in Café, in Feijoada, and in Pão once the accent is
        // dropped.
        search->setText(QStringLiteral("a"));
        EventLoop::runQueued();
        QCOMPARE(find<QWidget>(QStringLiteral("productCard_1")), cafe.data());
        QCOMPARE(find<QWidget>(QStringLiteral("productCard_2")), pao.data());
        // Out of the list, out of the screen.
        search->setText(QStringLiteral("pão"));
        // Deletion may wait for the event loop, hence a check that retries.
        QTRY_VERIFY(cafe.isNull());
        QCOMPARE(s->matchingProducts(), 1);
        search->clear();
        EventLoop::runQueued();
        // Product 2 has matched each search so far, so its first card must still be there.
        QCOMPARE(find<QWidget>(QStringLiteral("productCard_2")), pao.data());
        // The cart's count shows on a card of its own.
        tap(find<QWidget>(QStringLiteral("productCard_2"))->findChild<QToolButton*>("productAdd"));
        // The count went from 0 to 1, so the old card gives way to one with a badge.
        QTRY_VERIFY(pao.isNull());
        auto* badge = find<QWidget>(QStringLiteral("productCard_2"))
                          ->findChild<QLabel*>(QStringLiteral("productCartBadge"));
        QVERIFY(badge);
        QCOMPARE(badge->text(), QStringLiteral("1"));
        // Inside its hours, the dimmed product is drawn again ready to take.
        const QPointer<QPushButton> dimmed = find<QPushButton>(QStringLiteral("productCard_4"));
        // Looked up anew, as the first card of product 4 went when the search for pão left it out.
        QVERIFY(dimmed && !dimmed->isEnabled());
        // 00:00:30 lies within 00:00 to 00:01. The search that follows still matches product 4, so
        // its card would be kept if only the text counted; the changed availability is what has it
        // replaced.
        Clock::set(QDateTime(QDate(2026, 3, 18), QTime(0, 0, 30)));
        search->setText(QStringLiteral("feijoada"));
        QTRY_VERIFY(dimmed.isNull());
        QVERIFY(find<QPushButton>(QStringLiteral("productCard_4"))->isEnabled());
    }

    void productsGoIntoTheCart() {
        wire();
        TableOrderScreen* s = openScreen(RestaurantTableModel::freeTable(3));
        QVERIFY(s);
        // No choice needed: the add button adds at once.
        tap(find<QWidget>(QStringLiteral("productCard_2"))->findChild<QToolButton*>("productAdd"));
        QCOMPARE(cart().cartList().size(), 1);
        QCOMPARE(cart().cartList().first()->discounted_price, 10.0);
        // A variation whose min is 1 sends the add button to the sheet.
        tap(find<QWidget>(QStringLiteral("productCard_5"))->findChild<QToolButton*>("productAdd"));
        // required is off for this variation; the min of 1 is enough to make the sheet open.
        QTRY_VERIFY(find<ProductCustomizationSheet>(QStringLiteral("productCustomizationSheet")));
        tap(QStringLiteral("option_0_0"));
        tap(QStringLiteral("customizationAdd"));
        QTRY_COMPARE(cart().cartList().size(), 2);
        // Raises the first line to 2 units, which parts the two counts: the cart then holds three
        // units but two lines. Both the bar and the badge show the number of lines.
        cart().setQuantity(true, cart().cartList().first());
        EventLoop::runQueued();
        // 2 × 10.00 + 25.00.
        const QString bar = find<QPushButton>(QStringLiteral("tableOrderCartBar"))->text();
        QVERIFY2(bar.contains(QStringLiteral(" (2 ")), qPrintable(bar));
        QVERIFY2(bar.endsWith(QStringLiteral(") - ") + PriceConverter::convertPrice(45)),
                 qPrintable(bar));
        QCOMPARE(find<QLabel>(QStringLiteral("tableOrderCartBadge"))->text(), QStringLiteral("2"));
    }

    void theMultiFlavourPicker() {
        wire();
        TableOrderScreen* s = openScreen(RestaurantTableModel::freeTable(4));
        QVERIFY(s);
        tap(QStringLiteral("productCard_10"));
        QTRY_VERIFY(find<MultiSaborPickerSheet>(QStringLiteral("multiSaborPicker")));
        // A product with status 0 is still offered as a flavour.
        QVERIFY(find<QCheckBox>(QStringLiteral("flavorPick_14")));
        tap(QStringLiteral("flavorPick_11"));
        tap(QStringLiteral("flavorPick_12"));
        // The picker wants exactly as many flavours as product 10 has slots. Two of three leave
        // the button off, the third completes the choice and a fourth is refused with a message.
        QVERIFY(!find<QPushButton>(QStringLiteral("multiSaborAdd"))->isEnabled());
        tap(QStringLiteral("flavorPick_13"));
        tap(QStringLiteral("flavorPick_14"));
        QCOMPARE(_wiring->snackbars().custom.last().message,
                 QStringLiteral("Você já escolheu 3 sabores — remova um para trocar"));
        QCOMPARE(find<MultiSaborPickerSheet>(QStringLiteral("multiSaborPicker"))->chosen().size(),
                 3);
        tap(QStringLiteral("multiSaborPlus"));
        tap(QStringLiteral("multiSaborAdd"));
        QTRY_COMPARE(cart().cartList().size(), 1);
        const CartModel line = *cart().cartList().first();
        // The highest of 40, 50 and 45; the product's own price of 0 plays no part.
        QCOMPARE(line.price, 50.0);
        QCOMPARE(line.quantity, 2);
        QCOMPARE(line.flavors->first().fraction, QStringLiteral("1/3"));
        // Edited, the line is replaced in place.
        tap(find<QWidget>(QStringLiteral("productCard_2"))->findChild<QToolButton*>("productAdd"));
        // With a second line behind it, replacing can be told from removing and appending: product
        // 2 has to stay at index 1.
        s->editLine(0);
        QTRY_VERIFY(find<MultiSaborPickerSheet>(QStringLiteral("multiSaborPicker")));
        QVERIFY(find<QCheckBox>(QStringLiteral("flavorPick_12"))->isChecked());
        // Product 12 is dropped first, because with three chosen the next tap would be refused.
        // The highest of 40, 45 and 48 is then 48.
        tap(QStringLiteral("flavorPick_12"));
        tap(QStringLiteral("flavorPick_14"));
        tap(QStringLiteral("multiSaborAdd"));
        QTRY_COMPARE(cart().cartList().first()->price, 48.0);
        QCOMPARE(cart().cartList().size(), 2);
        QCOMPARE(cart().cartList()[1]->product.id, std::optional<qint64>(2));
    }

    void leavingWithACartAsks() {
        wire();
        TableOrderScreen* s = openScreen(RestaurantTableModel::freeTable(5));
        QVERIFY(s);
        // With an empty cart onWillPop() answers true without any tap; with a line in it, a
        // question comes up first.
        QVERIFY(awaitTask(s->onWillPop()));
        cart().addToCart(CartModel{});
        // The task is held and not awaited yet: it waits for the question to be answered, and
        // back() below is what closes it. Awaiting it here would leave nobody to do so. Dismissing
        // the question counts as staying, hence false.
        QCoro::Task<bool> asked = s->onWillPop();
        EventLoop::runQueued();
        Navigation::back();
        QVERIFY(!awaitTask(std::move(asked)));
    }

    void theCartSheetPlacesWithTheEmployee() {
        wire();
        Clock::set(QDateTime(QDate(2026, 3, 17), QTime(14, 0)));
        TableOrderScreen* s = openScreen(RestaurantTableModel::freeTable(6));
        QVERIFY(s);
        tap(find<QWidget>(QStringLiteral("productCard_2"))->findChild<QToolButton*>("productAdd"));
        tap(find<QWidget>(QStringLiteral("productCard_1"))->findChild<QToolButton*>("productAdd"));
        s->openCartSheet();
        QTRY_VERIFY(find<TableCartSheet>(QStringLiteral("tableCartSheet")));
        TableCartSheet* sheet = find<TableCartSheet>(QStringLiteral("tableCartSheet"));
        // The sheet is up before its data is, so who is chosen can only be checked once loading()
        // is false.
        QTRY_VERIFY(!sheet->loading());
        // The owner starts with nobody.
        QVERIFY(!sheet->chosenEmployee());
        // 10 for product 2 and 8 for product 1 make 18, and 10 percent tax adds 1.80.
        QCOMPARE(find<QLabel>(QStringLiteral("amountTotal"))->text(),
                 PriceConverter::convertPrice(19.8));
        // Without an employee, placing stops at a question, and cancelling that must send no
        // order.
        tap(QStringLiteral("cartPlaceOrder"));
        QTRY_VERIFY(find<QWidget>(QStringLiteral("noEmployeeDialog")));
        tap(QStringLiteral("noEmployeeCancel"));
        QVERIFY(_pos->placedOrders.isEmpty());
        tap(QStringLiteral("cartEmployeeRow"));
        QTRY_VERIFY(find<QWidget>(QStringLiteral("employeeSelector")));
        // The names employee_0 and employee_1 follow the position in the list, not the id: the
        // order further down carries id 7 for employee_0.
        QVERIFY(find<QPushButton>(QStringLiteral("employee_0"))
                    ->text()
                    .contains(QStringLiteral("Garçom  •  10%")));
        QVERIFY(find<QPushButton>(QStringLiteral("employee_1"))
                    ->text()
                    .contains(QStringLiteral("R$ 5.00")));
        tap(QStringLiteral("employee_0"));
        QTRY_VERIFY(sheet->chosenEmployee());
        tap(QStringLiteral("cartPlaceOrder"));
        QTRY_COMPARE(_pos->placedOrders.size(), 1);
        QCOMPARE(_pos->placedOrders.first()["employee_id"].get<qint64>(), 7);
        // A placed order empties the cart and is entered on table 6, which was free until now.
        QVERIFY(cart().cartList().isEmpty());
        QVERIFY(Get::find<TableController>().getTable(6)->currentOrder);
    }

    void anEmployeeStartsWithThemselves() {
        wire(QStringLiteral("vendor_employee"));
        // The sheet finds the employee by this e-mail, so it has to be stored before the sheet is
        // opened.
        _wiring->store().setString(AppConstants::employeeEmailKey, QStringLiteral("ana@x.com"));
        TableOrderScreen* s = openScreen(RestaurantTableModel::freeTable(7));
        QVERIFY(s);
        cart().addToCart(CartModel{});
        s->openCartSheet();
        QTRY_VERIFY(find<TableCartSheet>(QStringLiteral("tableCartSheet")));
        TableCartSheet* sheet = find<TableCartSheet>(QStringLiteral("tableCartSheet"));
        QTRY_VERIFY(!sheet->loading());
        QCOMPARE(sheet->chosenEmployee()->id, std::optional<qint64>(7));
        // Closed, so that the case ends with nothing waiting on the sheet.
        Navigation::back();
        QTRY_VERIFY(!find<TableCartSheet>(QStringLiteral("tableCartSheet")));
    }

    // One wiring serves both passes, so each has to leave the cart empty and go back out of the
    // screen. Each pass saves five pictures: the screen at two widths, the cart sheet, the
    // question about the missing employee and the picker.
    void screenshots() {
        wire();
        for (const bool dark : {false, true}) {
            applyApplicationTheme(dark ? buildDarkTheme(QColor(0xFF, 0x7A, 0x00))
                                       : buildLightTheme(QColor(0xFF, 0x7A, 0x00)));
            const QString mode = dark ? QStringLiteral("dark") : QStringLiteral("light");
            // The dark pass opens this entry, which has a customer's name and no table number, in
            // place of table 9, so both kinds get a picture.
            RestaurantTableModel walkIn = RestaurantTableModel::freeTable(0);
            walkIn.id = -1;
            walkIn.isAvulso = true;
            walkIn.clienteAvulso = QStringLiteral("Joana");
            TableOrderScreen* s = openScreen(dark ? walkIn : RestaurantTableModel::freeTable(9));
            QVERIFY(s);
            tap(find<QWidget>(QStringLiteral("productCard_2"))
                    ->findChild<QToolButton*>("productAdd"));
            for (const QSize size : {QSize(420, 800), QSize(1280, 800)}) {
                _hosted->host().resize(size);
                EventLoop::runQueued();
                QVERIFY(Screenshot::saveAtRest(
                    _hosted->host(),
                    QStringLiteral("table_order_%1_%2").arg(size.width()).arg(mode)));
            }
            _hosted->host().resize(700, 800);
            s->openCartSheet();
            QTRY_VERIFY(find<TableCartSheet>(QStringLiteral("tableCartSheet")));
            QTRY_VERIFY(!find<TableCartSheet>(QStringLiteral("tableCartSheet"))->loading());
            QVERIFY(Screenshot::saveAtRest(_hosted->host(),
                                           QStringLiteral("table_cart_sheet_") + mode));
            tap(QStringLiteral("cartPlaceOrder"));
            QTRY_VERIFY(find<QWidget>(QStringLiteral("noEmployeeDialog")));
            QVERIFY(Screenshot::saveAtRest(_hosted->host(),
                                           QStringLiteral("no_employee_question_") + mode));
            // Cancelling closes the question only; the cart sheet beneath it takes the step back
            // that follows.
            tap(QStringLiteral("noEmployeeCancel"));
            Navigation::back();
            EventLoop::runQueued();
            tap(QStringLiteral("productCard_10"));
            QTRY_VERIFY(find<MultiSaborPickerSheet>(QStringLiteral("multiSaborPicker")));
            tap(QStringLiteral("flavorPick_11"));
            QVERIFY(Screenshot::saveAtRest(_hosted->host(),
                                           QStringLiteral("multi_sabor_picker_") + mode));
            Navigation::back();
            EventLoop::runQueued();
            // Emptied before leaving, since onWillPop() asks while there are lines, and the next
            // pass would otherwise start with this one's product in the cart.
            cart().clearCartList();
            Navigation::back();
            EventLoop::runQueued();
        }
        // Each pass changes the theme of the whole application, so the light one from
        // initTestCase() is put back at the end.
        applyApplicationTheme(buildLightTheme(QColor(0xFF, 0x7A, 0x00)));
    }
};

}  // namespace TableOrderScreenTest

// Supplies a main() of its own, so these cases run as a separate program from other test classes
// that do the same.
QTEST_MAIN(TableOrderScreenTest::TestTableOrderScreen)
#include "tst_table_order_screen.moc"
