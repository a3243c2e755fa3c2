/*
 * Runs the counter's delivery order screen against a scripted backend: filtering the menu, putting
 * products into the cart by three different ways, and reviewing the cart before going on. wire()
 * scripts the answers, registers the features and the routes, and openScreen() navigates there and
 * waits until the lists have loaded. Tests then tap widgets by object name and read the outcome
 * from the cart controller, the open sheet and the snackbars. The clock is fixed before each test,
 * because a product's availability depends on the hour.
 */
#include <QtTest>

#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "common/widgets/application_theme.h"
#include "features/addon_group/addon_group_registration.h"
#include "features/addon_group/controllers/addon_group_controller.h"
#include "features/auth/auth_registration.h"
#include "features/category/category_registration.h"
#include "features/delivery_order/screens/delivery_order_routes.h"
#include "features/delivery_order/screens/delivery_order_screen.h"
#include "features/delivery_order/screens/delivery_review_sheet.h"
#include "features/flavor_group/controllers/flavor_group_controller.h"
#include "features/flavor_group/flavor_group_registration.h"
#include "features/pos/controllers/pos_controller.h"
#include "features/pos/pos_registration.h"
#include "features/pos/screens/multi_sabor_picker_sheet.h"
#include "features/pos/screens/product_customization_sheet.h"
#include "features/pos/widgets/catalogue_product_list.h"
#include "features/pos/widgets/pos_product_widget.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/profile/profile_registration.h"
#include "features/restaurant/controllers/restaurant_controller.h"
#include "features/restaurant/restaurant_registration.h"
#include "features/splash/splash_registration.h"
#include "helper/get_di.h"
#include "helper/navigation/navigation.h"
#include "helper/route_helper.h"
#include "helper/text/price_converter.h"
#include "support/event_loop.h"
#include "support/hosted_navigator.h"
#include "support/program_assets.h"
#include "support/screenshot.h"
#include "support/task_runner.h"
#include "support/wiring_fixture.h"
#include "theme/dark_theme.h"
#include "theme/light_theme.h"
#include "util/app_constants.h"
#include "util/clock.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace DeliveryOrderScreenTest {

namespace {

// Eleven products, each there for a case: one switched off, one outside its hours, one with an
// optional and one with a required variation, one with sizes, add-ons and a discount, and one
// composed of three flavours. Where an entry lists two categories, the second is the sub-category.
// The tests rely on these ids, prices and counts. The parse result is dereferenced unchecked, so
// the text must stay valid JSON.
Json menu() {
    return *json::parse(R"([
      {"id":1,"name":"Açaí 500ml","description":"Com granola","price":20,"status":1,
       "category_ids":[{"id":"3"},{"id":"31"}]},
      {"id":2,"name":"Coca-Cola","price":8,"status":1,"category_ids":[{"id":"3"}]},
      {"id":3,"name":"Fora do cardápio","price":5,"status":0,"category_ids":[{"id":"3"}]},
      {"id":4,"name":"Feijoada","price":40,"status":1,"category_ids":[{"id":"4"}],
       "available_time_starts":"00:00","available_time_ends":"00:01"},
      {"id":5,"name":"X-Salada","price":25,"status":1,"category_ids":[{"id":"4"}],
       "variations":[{"name":"Ponto","min":"0","max":"1","required":"off",
                      "values":[{"label":"Mal passado","optionPrice":"0"}]}]},
      {"id":6,"name":"X-Bacon","price":28,"status":1,"category_ids":[{"id":"4"}],
       "variations":[{"name":"Ponto","min":"1","max":"1","required":"on",
                      "values":[{"label":"Ao ponto","optionPrice":"0"}]}]},
      {"id":7,"name":"Pizza Grande","price":45,"discount":10,"discount_type":"percent",
       "status":1,"description":"Massa fina","category_ids":[{"id":"5"},{"id":"51"}],
       "variations":[
         {"name":"Tamanho","min":"1","max":"1","required":"on",
          "values":[{"label":"Média","optionPrice":"42"},{"label":"Grande","optionPrice":"50"}]},
         {"name":"Borda","min":"0","max":"3","required":"off",
          "values":[{"label":"Catupiry","optionPrice":"8"},{"label":"Cheddar","optionPrice":"6"},
                    {"label":"Chocolate","optionPrice":"9"},{"label":"Simples","optionPrice":"0"}]}],
       "add_ons":[{"id":81,"name":"Bacon","price":5},{"id":82,"name":"Ovo","price":2},
                  {"id":83,"name":"Milho","price":1},{"id":84,"name":"Orégano","price":0.5}]},
      {"id":10,"name":"Pizza 3 sabores","price":0,"status":1,"multi_sabor_slot":3,
       "multi_sabor_pricing_rule":"highest","multi_sabor_subcategory_ids":[51],
       "category_ids":[{"id":"5"}]},
      {"id":11,"name":"Calabresa","price":40,"status":1,"category_ids":[{"id":"5"},{"id":"51"}],
       "variations":[{"name":"Tamanho","values":[{"label":"Grande","optionPrice":"55"}]}]},
      {"id":12,"name":"Marguerita","price":50,"status":1,"category_ids":[{"id":"5"},{"id":"51"}]},
      {"id":13,"name":"Portuguesa","price":45,"discount":10,"discount_type":"percent","status":1,
       "category_ids":[{"id":"5"},{"id":"51"}]}])");
}

}  // namespace

// The counter delivery entry over the program's wiring against the double: the menu as it
// filters, products into the cart by the add button, the options sheet and the multi-flavour
// picker, and the review sheet with its amounts and its way on.
class TestDeliveryOrderScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;
    // Declared after the wiring and so destroyed before it, as the screen's widgets use what the
    // wiring provides.
    std::unique_ptr<HostedNavigator> _hosted;

    // Passing false makes the profile request fail with a 500, which leaves the program without
    // restaurant data. The screen is not opened here, so a test can still prepare the cart before
    // openScreen().
    void wire(bool withProfile = true) {
        _wiring = std::make_unique<WiringFixture>();
        QVERIFY(_wiring->ready());
        _wiring->signIn(QStringLiteral("token-delivery"), QStringLiteral("vendor"));
        BackendDouble& b = _wiring->backend();
        b.respond("GET", QStringLiteral("/api/v1/vendor/profile"),
                  withProfile ? ScriptedResponse::json(
                                    200, Json{{"f_name", "Maria"},
                                              {"restaurants", Json::array({{{"id", 10}}})}})
                              : ScriptedResponse::json(500, Json::object()));
        const Json products = menu();
        b.respond("GET", AppConstants::productListUri,
                  ScriptedResponse::json(200, Json{{"total_size", products.size()},
                                                   {"limit", "500"},
                                                   {"offset", "1"},
                                                   {"products", products}}));
        b.respond("GET", AppConstants::categoryListUri,
                  ScriptedResponse::json(200, *json::parse(R"([{"id":3,"name":"Lanches"},
                      {"id":4,"name":"Pratos"},{"id":5,"name":"Pizzas"},{"id":6,"name":"Vazia"}])")));
        // Category 3 has one sub-category and category 4 has none, for the row of sub-category
        // chips that appears and then hides.
        b.respond("GET", AppConstants::subCategoryUri + QStringLiteral("3"),
                  ScriptedResponse::json(200, *json::parse(R"([{"id":31,"name":"Açaís"}])")));
        b.respond("GET", AppConstants::subCategoryUri + QStringLiteral("4"),
                  ScriptedResponse::json(200, Json::array()));
        // The group covers add-ons 81 to 83 and is tied to sub-category 51. Add-on 84 is left out,
        // so one product shows both limited and unlimited add-ons.
        b.respond("GET", AppConstants::addonGroupUri,
                  ScriptedResponse::json(200, *json::parse(R"([{"id":100,"name":"Extras",
                      "min":0,"max":2,"required_flag":1,"addon_ids":[81,82,83],
                      "category_ids":[51]}])")));
        // Product 10 is listed among the flavours although it is itself a multi-flavour product;
        // the options sheet has to leave it out. The maximum of 3 includes the main flavour.
        b.respond("GET", AppConstants::flavorGroupUri,
                  ScriptedResponse::json(200, *json::parse(R"([{"id":200,"name":"Pizzas",
                      "pricing_rule":"highest","min":1,"max":3,"food_ids":[7,11,12,13,10]}])")));
        ProgramAssets::installTexts();
        registerAuth();
        registerAddonGroup();
        registerFlavorGroup();
        registerProfile();
        registerSplash();
        registerCategory();
        registerRestaurant();
        registerPos();
        Get::createStartObjects();
        _hosted = std::make_unique<HostedNavigator>(QSize(900, 800));
        QVERIFY(_hosted->exposed());
        // Registered before openScreen(), which reaches the screen by its route name.
        registerDeliveryOrderRoutes();
    }

    // Returns null when the requests do not settle or the screen is not there, so callers check
    // the result before using it.
    DeliveryOrderScreen* openScreen() {
        Navigation::toNamed(RouteHelper::deliveryOrder);
        // A generous upper bound, not a pause: the loop ends as soon as the screen and all three
        // lists are there. If time runs out, the function still goes on, and the checks that
        // follow decide.
        QDeadlineTimer deadline(60'000);
        while (!(screen() && Get::find<RestaurantController>().productList() &&
                 Get::find<AddonGroupController>().addonGroupList() &&
                 Get::find<FlavorGroupController>().flavorGroupList()) &&
               !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (!_wiring->settle()) return nullptr;
        EventLoop::runQueued();
        return screen();
    }
    // Searched for on each call and not kept, so a null answer tells that the screen has been
    // closed.
    DeliveryOrderScreen* screen() const {
        return _hosted->host().findChild<DeliveryOrderScreen*>(
            QStringLiteral("deliveryOrderScreen"));
    }
    template <class T>
    T* find(const QString& name) const {
        return _hosted->host().findChild<T*>(name);
    }
    // A check box is clicked near its left edge, where the indicator is; the middle of a wide one
    // may lie outside the part that reacts. Queued work runs before the return, so the effect can
    // be checked at once.
    void tap(QAbstractButton* button) {
        QVERIFY(button);
        const QPoint at = qobject_cast<QCheckBox*>(button) ? QPoint(8, button->height() / 2)
                                                           : button->rect().center();
        QTest::mouseClick(button, Qt::LeftButton, {}, at);
        EventLoop::runQueued();
    }
    void tap(const QString& name) { tap(find<QAbstractButton>(name)); }
    // Cards use the same name for their add button, so it is searched for inside the one card. The
    // card must be listed under the current filter, and a product outside its hours has no such
    // button.
    void quickAdd(qint64 id) {
        QWidget* card = find<QWidget>(QStringLiteral("productCard_%1").arg(id));
        QVERIFY(card);
        tap(card->findChild<QToolButton*>("productAdd"));
    }
    PosController& cart() { return Get::find<PosController>(); }
    QString lastSnackbar() const {
        return _wiring->snackbars().custom.isEmpty() ? QString()
                                                     : _wiring->snackbars().custom.last().message;
    }
    // Needs an open screen. It counts the products that pass the filters and does not depend on
    // which cards are built.
    int matching() const { return screen()->products()->matchingProducts(); }
    // Sets the whole text in one change, so the filter sees the final words and no half-typed
    // ones.
    void search(const QString& text) {
        find<QLineEdit>(QStringLiteral("deliveryOrderSearch"))->setText(text);
        EventLoop::runQueued();
    }
    // Null while no options sheet is open, which lets a test wait for both its appearing and its
    // closing.
    ProductCustomizationSheet* sheet() const {
        return find<ProductCustomizationSheet>(QStringLiteral("productCustomizationSheet"));
    }

private Q_SLOTS:
    void initTestCase() {
        ProgramAssets::load();
        applyApplicationTheme(buildLightTheme(QColor(0xFF, 0x7A, 0x00)));
    }
    // Two in the afternoon lies outside the window from 00:00 to 00:01, so the Feijoada is
    // unavailable whatever the real time is.
    void init() { Clock::set(QDateTime(QDate(2026, 3, 17), QTime(14, 0))); }
    void cleanup() {
        // Outstanding answers arrive while their receivers still exist; then the window goes, then
        // the wiring beneath it. The clock is restored last.
        if (_wiring) _wiring->settle();
        _hosted.reset();
        _wiring.reset();
        Clock::reset();
    }

    void openingEmptiesTheCartAndTheMenuFilters() {
        wire();
        // A line left over from before, which opening the screen has to clear away.
        cart().addToCart(CartModel{});
        DeliveryOrderScreen* s = openScreen();
        QVERIFY(s);
        QVERIFY(cart().cartList().isEmpty());
        // Both widgets exist from the start and are merely hidden while the cart is empty, so they
        // can be asked for their visibility.
        QVERIFY(!find<QToolButton>(QStringLiteral("deliveryOrderCartButton"))->isVisible());
        QVERIFY(!find<QPushButton>(QStringLiteral("deliveryOrderContinue"))->isVisible());
        // The whole menu asked for, never the status-0 product; every category has its chip.
        QCOMPARE(matching(), 10);
        QVERIFY(!find<QWidget>(QStringLiteral("productCard_3")));
        QVERIFY(find<QWidget>(QStringLiteral("chip_6")));
        search(QStringLiteral("acai"));
        // The name is "Açaí 500ml": accents and case do not count. The next search finds the same
        // product through its description, "Com granola".
        QCOMPARE(matching(), 1);
        search(QStringLiteral("GRANOLA"));
        QCOMPARE(matching(), 1);
        search(QStringLiteral("   "));
        // Blanks alone filter nothing.
        QCOMPARE(matching(), 10);
        tap(QStringLiteral("chip_3"));
        // The sub-categories are requested when the category is chosen, so their chips appear with
        // a delay.
        QTRY_VERIFY(find<QWidget>(QStringLiteral("subChip_31")));
        // Products 1 and 2. Product 3 is in this category too but stays out because of its status.
        QCOMPARE(matching(), 2);
        // The soda has no sub-category entry: any sub-category hides it.
        tap(QStringLiteral("subChip_31"));
        QCOMPARE(matching(), 1);
        QVERIFY(find<QWidget>(QStringLiteral("productCard_1")));
        // Another category drops the sub-category; the chosen one tapped again clears both.
        tap(QStringLiteral("chip_4"));
        // Products 4, 5 and 6. Had sub-category 31 stayed in force, nothing would match here.
        QCOMPARE(matching(), 3);
        EventLoop::runQueued();
        // The empty answer for category 4 has to be in before the hidden row proves anything.
        QVERIFY(_wiring->settle());
        QVERIFY(!find<QWidget>(QStringLiteral("subCategoryChips"))->isVisible());
        // Outside its window: listed, without the add button, not answering taps.
        auto* lunch = find<QPushButton>(QStringLiteral("productCard_4"));
        QVERIFY(!lunch->isEnabled());
        QVERIFY(!lunch->findChild<QToolButton*>("productAdd"));
        tap(QStringLiteral("chip_4"));
        QCOMPARE(matching(), 10);
    }

    void theAddButtonAndTheLeaveGuard() {
        wire();
        DeliveryOrderScreen* s = openScreen();
        QVERIFY(s);
        // With an empty cart there is nothing to lose, and leaving is allowed without a question.
        QVERIFY(awaitTask(s->onWillPop()));
        quickAdd(2);
        quickAdd(2);
        // The second tap raises the quantity of the same line and adds no other line.
        QCOMPARE(cart().cartList().size(), 1);
        QCOMPARE(cart().cartList().first()->quantity, 2);
        QCOMPARE(lastSnackbar(), QStringLiteral("Coca-Cola adicionado ao carrinho"));
        // The badge on the card shows the quantity, 2, while the cart button and the bar below
        // count lines, 1. The bar's amount is 2 × 8 = 16.
        QCOMPARE(find<QWidget>(QStringLiteral("productCard_2"))
                     ->findChild<QLabel*>("productCartBadge")
                     ->text(),
                 QStringLiteral("2"));
        QCOMPARE(find<QPushButton>(QStringLiteral("deliveryOrderContinue"))->text(),
                 QStringLiteral("Continuar  (1 itens) - ") + PriceConverter::convertPrice(16));
        QCOMPARE(find<QLabel>(QStringLiteral("deliveryOrderCartBadge"))->text(),
                 QStringLiteral("1"));
        // An optional variation needs no sheet; a minimum of 1 does.
        quickAdd(5);
        QCOMPARE(cart().cartList().size(), 2);
        quickAdd(6);
        // Product 6 requires a choice, so its add button opens the sheet. Going back from it puts
        // nothing into the cart.
        QTRY_VERIFY(sheet());
        Navigation::back();
        QTRY_VERIFY(!sheet());
        QCOMPARE(cart().cartList().size(), 2);
        // Dismissed, the question keeps the screen and the cart.
        QCoro::Task<bool> asked = s->onWillPop();
        // The task is started but not awaited yet, because it ends only when the dialog is
        // answered, and the test itself has to do that. It is moved into awaitTask() once the
        // dialog is closed.
        EventLoop::runQueued();
        QTRY_VERIFY(Navigation::isDialogOpen());
        Navigation::back();
        QVERIFY(!awaitTask(std::move(asked)));
        QCOMPARE(cart().cartList().size(), 2);
        // "Sim" leaves.
        tap(QStringLiteral("deliveryOrderBack"));
        QTRY_VERIFY(Navigation::isDialogOpen());
        QCOMPARE(find<QPushButton>(QStringLiteral("dialogLeftButton"))->text(),
                 QStringLiteral("Não"));
        tap(find<QAbstractButton>(QStringLiteral("dialogRightButton")));
        QTRY_VERIFY(!screen());
        // Leaving does not empty the cart; that happens when the screen is next opened.
        QCOMPARE(cart().cartList().size(), 2);
    }

    void theOptionsSheet() {
        wire();
        DeliveryOrderScreen* s = openScreen();
        QVERIFY(s);
        tap(QStringLiteral("productCard_7"));
        QTRY_VERIFY(sheet());
        // A variation of max 3: a fourth option is silently refused.
        for (int o = 0; o < 4; ++o) tap(QStringLiteral("option_1_%1").arg(o));
        QCOMPARE(sheet()->state().selectedVariations().value(1), (QList<int>{0, 1, 2}));
        // Tapping a chosen option again takes it out. Options 0 and 1 remain, and they turn up
        // again when the line is edited.
        tap(QStringLiteral("option_1_2"));
        // Nothing of the required size yet: refused on confirmation.
        tap(QStringLiteral("customizationAdd"));
        QCOMPARE(lastSnackbar(), QStringLiteral("Selecionar Tamanho"));
        tap(QStringLiteral("option_0_0"));
        // The price of the chosen size, 42, takes the place of the product's own 45.
        QCOMPARE(find<QLabel>(QStringLiteral("customizationBasePrice"))->text(),
                 PriceConverter::convertPrice(42));
        // The group counts distinct add-ons; the plus has no bound.
        tap(QStringLiteral("addon_0"));
        tap(QStringLiteral("addon_1"));
        tap(QStringLiteral("addon_2"));
        QCOMPARE(lastSnackbar(), QStringLiteral("Extras: Selecione até 2"));
        // Add-ons are addressed by position, not id. The third one of the group is refused and
        // stays at zero.
        QCOMPARE(sheet()->state().addOnCount(2), 0);
        tap(QStringLiteral("addonPlus_0"));
        tap(QStringLiteral("addonPlus_0"));
        // One from choosing it and two from the plus make 3 pieces, which still count as one
        // add-on towards the group's limit of 2.
        QCOMPARE(sheet()->state().addOnCount(0), 3);
        // The ungrouped add-on has no limit.
        tap(QStringLiteral("addon_3"));
        QCOMPARE(sheet()->state().addOnCount(3), 1);
        // Two extra flavours at most; the multi-flavour product is never offered.
        tap(QStringLiteral("multiSaborSwitch"));
        QCOMPARE(find<QLabel>(QStringLiteral("multiSaborHint"))->text(),
                 QStringLiteral("Escolha até 2 outro(s) sabor(es)"));
        QVERIFY(!find<QWidget>(QStringLiteral("flavor_10")));
        // Calabresa has no "Média": shown, not choosable.
        QVERIFY(!find<QCheckBox>(QStringLiteral("flavor_11"))->isEnabled());
        // Calabresa is priced for "Grande" alone, so the larger size has to be chosen before that
        // flavour can be tapped.
        tap(QStringLiteral("option_0_1"));
        tap(QStringLiteral("flavor_11"));
        tap(QStringLiteral("flavor_12"));
        // Two extra flavours and the main one fill the group's 3, so this tap is refused with the
        // message.
        tap(QStringLiteral("flavor_13"));
        QCOMPARE(lastSnackbar(),
                 QStringLiteral("Pizzas: escolha até 2 sabor(es) além do principal"));
        tap(QStringLiteral("customizationPlus"));
        tap(QStringLiteral("customizationAdd"));
        QTRY_COMPARE(cart().cartList().size(), 1);
        // Copied, so that the checks below do not depend on what later happens to the cart.
        const CartModel line = *cart().cartList().first();
        // Grande 50, Calabresa 55, Marguerita 50: the highest.
        QCOMPARE(line.price, 55.0);
        QCOMPARE(line.quantity, 2);
        QCOMPARE(line.flavors->size(), 2);
        // The line stores just the two extra flavours, yet the share counts the main one as well:
        // three flavours make 1/3 each.
        QCOMPARE(line.flavors->first().fraction, QStringLiteral("1/3"));
        // Three kinds: Bacon, Ovo and the ungrouped Orégano. The quantity checked next, 3, belongs
        // to Bacon.
        QCOMPARE(line.add_on_ids.size(), 3);
        QCOMPARE(line.add_on_ids.first().quantity, std::optional<int>(3));
        QCOMPARE(lastSnackbar(), QStringLiteral("Pizza Grande adicionado ao carrinho"));
        // Edited, the sheet starts from the line and the line is replaced in place.
        quickAdd(2);
        // A second line was just added, so that a replacement in place can be told from removing
        // the line and adding it at the end.
        s->editLine(0);
        QTRY_VERIFY(sheet());
        QCOMPARE(sheet()->state().quantity(), 2);
        QCOMPARE(sheet()->state().selectedVariations().value(0), QList<int>{1});
        QCOMPARE(sheet()->state().selectedVariations().value(1), (QList<int>{0, 1}));
        QCOMPARE(sheet()->state().addOnCount(0), 3);
        QVERIFY(find<QCheckBox>(QStringLiteral("multiSaborSwitch"))->isChecked());
        // This flavour was chosen before, so the tap removes it, and the saved line is left with
        // Calabresa as its one extra.
        tap(QStringLiteral("flavor_12"));
        tap(QStringLiteral("customizationAdd"));
        QTRY_COMPARE(lastSnackbar(), QStringLiteral("Pizza Grande atualizado"));
        QCOMPARE(cart().cartList().size(), 2);
        QCOMPARE(cart().cartList().first()->flavors->size(), 1);
        // The soda is still second, so the pizza kept its place.
        QCOMPARE(cart().cartList()[1]->product.id, std::optional<qint64>(2));
    }

    // Product 10 has three slots to fill and takes its flavours from the products in sub-category
    // 51. The add button stays disabled until all slots are filled, and one more flavour is
    // refused and not swapped in.
    void theMultiFlavourPicker() {
        wire();
        DeliveryOrderScreen* s = openScreen();
        QVERIFY(s);
        tap(QStringLiteral("productCard_10"));
        // Gives null once the picker has closed; the sheet is built anew when a line is edited, so
        // no pointer is kept.
        auto picker = [this] {
            return find<MultiSaborPickerSheet>(QStringLiteral("multiSaborPicker"));
        };
        QTRY_VERIFY(picker());
        tap(QStringLiteral("flavorPick_11"));
        tap(QStringLiteral("flavorPick_12"));
        QVERIFY(!find<QPushButton>(QStringLiteral("multiSaborAdd"))->isEnabled());
        tap(QStringLiteral("flavorPick_13"));
        tap(QStringLiteral("flavorPick_7"));
        QCOMPARE(lastSnackbar(),
                 QStringLiteral("Você já escolheu 3 sabores — remova um para trocar"));
        QCOMPARE(picker()->chosen().size(), 3);
        tap(QStringLiteral("multiSaborAdd"));
        QTRY_COMPARE(cart().cartList().size(), 1);
        // Discounted prices 40, 50, 40.50: the highest.
        QCOMPARE(cart().cartList().first()->price, 50.0);
        QCOMPARE(lastSnackbar(), QStringLiteral("Pizza 3 sabores adicionado ao carrinho"));
        s->editLine(0);
        QTRY_VERIFY(picker());
        QVERIFY(find<QCheckBox>(QStringLiteral("flavorPick_12"))->isChecked());
        // With three chosen, one flavour has to be given up before another fits, so the order of
        // these two taps matters.
        tap(QStringLiteral("flavorPick_12"));
        tap(QStringLiteral("flavorPick_7"));
        tap(QStringLiteral("multiSaborAdd"));
        QTRY_COMPARE(lastSnackbar(), QStringLiteral("Pizza 3 sabores atualizado"));
        QCOMPARE(cart().cartList().size(), 1);
        // 40, 40.50 and 45 × 0.9 for Pizza Grande's own 10 %: 40.50.
        QCOMPARE(cart().cartList().first()->price, 40.5);
    }

    void theReviewSheet() {
        wire();
        DeliveryOrderScreen* s = openScreen();
        QVERIFY(s);
        int continued = 0;
        // Counts how often the sheet lets the order go on, in place of opening the next step.
        s->setContinueAction([&continued] { ++continued; });
        s->showDeliveryReviewSheet();
        QCOMPARE(lastSnackbar(),
                 QStringLiteral("Carrinho vazio. Adicione itens antes de continuar."));
        QVERIFY(!find<DeliveryReviewSheet>(QStringLiteral("deliveryReviewSheet")));
        // Price 10 × 3 with an add-on of 2: the add-on counts for every unit.
        CartModel line;
        // These two lines are built by hand and not tapped together, which allows a product whose
        // hours are over to be in the cart.
        line.product = Product::fromJson(*json::parse(
            R"({"id":20,"name":"Pastel","price":10,"add_ons":[{"id":90,"name":"Queijo","price":2}]})"));
        line.price = 10;
        line.discounted_price = 10;
        line.quantity = 3;
        // The chosen add-on is kept as id and quantity; its price of 2 comes from the product's
        // add-on list, which the line needs as well.
        line.add_on_ids = {CartModel::AddOn{90, 1}};
        line.add_ons = *line.product.addOns;
        cart().addToCart(line);
        CartModel lunch;
        lunch.product = Product::fromJson(*json::parse(R"({"id":4,"name":"Feijoada","price":40,
            "available_time_starts":"00:00","available_time_ends":"00:01"})"));
        lunch.price = 40;
        lunch.quantity = 1;
        cart().addToCart(lunch);
        tap(QStringLiteral("deliveryOrderCartButton"));
        QTRY_VERIFY(find<DeliveryReviewSheet>(QStringLiteral("deliveryReviewSheet")));
        // Items are 3 × 10 plus 1 × 40, which is 70. Add-ons are 2 for each of the 3 units, which
        // is 6, and the total is 76.
        QCOMPARE(find<QLabel>(QStringLiteral("amountItems"))->text(),
                 PriceConverter::convertPrice(70));
        QCOMPARE(find<QLabel>(QStringLiteral("amountAddOns"))->text(),
                 QStringLiteral("(+) ") + PriceConverter::convertPrice(6));
        QCOMPARE(find<QLabel>(QStringLiteral("amountTotal"))->text(),
                 PriceConverter::convertPrice(76));
        // The lunch left its window: the way on is refused until it leaves the cart.
        tap(QStringLiteral("deliveryReviewContinue"));
        QCOMPARE(lastSnackbar(), QStringLiteral("Um ou mais produtos estão indisponíveis"));
        QVERIFY(find<DeliveryReviewSheet>(QStringLiteral("deliveryReviewSheet")));
        // Collected anew on each call, as the tiles change with the cart. The sheet has to be
        // open, since it is dereferenced unchecked.
        auto tiles = [this] {
            return find<DeliveryReviewSheet>(QStringLiteral("deliveryReviewSheet"))
                ->findChildren<PosProductWidget*>();
        };
        QTRY_COMPARE(tiles().size(), 2);
        // Taking one from a quantity of 1 removes the whole line, and with it the product that
        // held up the order.
        tiles()[1]->minus();
        QTRY_COMPARE(tiles().size(), 1);
        tap(QStringLiteral("deliveryReviewContinue"));
        QTRY_VERIFY(!find<DeliveryReviewSheet>(QStringLiteral("deliveryReviewSheet")));
        // The action is expected exactly once: the refused press before must not have triggered
        // it.
        QTRY_COMPARE(continued, 1);
        QCOMPARE(cart().cartList().size(), 1);
        // Emptied while open, the sheet shows its empty state and the bar goes.
        s->showDeliveryReviewSheet();
        QTRY_COMPARE(tiles().size(), 1);
        // Removed through the controller and not through a tile, so the open sheet has to follow a
        // change that it did not make itself.
        cart().removeFromCart(0);
        QTRY_VERIFY(find<QLabel>(QStringLiteral("deliveryReviewEmpty")));
        QVERIFY(!find<QPushButton>(QStringLiteral("deliveryReviewContinue")));
        QVERIFY(!find<QPushButton>(QStringLiteral("deliveryOrderContinue"))->isVisible());
        Navigation::back();
    }

    // When the profile request fails, the review still opens and lists the line, but the items and
    // the total read zero although the cart holds a product of 8.
    void withoutAProfileEveryAmountIsNothing() {
        wire(false);
        DeliveryOrderScreen* s = openScreen();
        QVERIFY(s);
        quickAdd(2);
        s->showDeliveryReviewSheet();
        QTRY_VERIFY(find<QLabel>(QStringLiteral("amountTotal")));
        QCOMPARE(find<QLabel>(QStringLiteral("amountItems"))->text(),
                 PriceConverter::convertPrice(0));
        QCOMPARE(find<QLabel>(QStringLiteral("amountTotal"))->text(),
                 PriceConverter::convertPrice(0));
        // The product itself must still be shown; it is the amounts alone that fall to zero.
        QCOMPARE(_hosted->host().findChildren<PosProductWidget*>().size(), 1);
        Navigation::back();
    }

    // Both themes share one wiring. The screen is closed at the end of a pass and opened again in
    // the next, and opening it starts with an empty cart.
    void screenshots() {
        wire();
        for (const bool dark : {false, true}) {
            applyApplicationTheme(dark ? buildDarkTheme(QColor(0xFF, 0x7A, 0x00))
                                       : buildLightTheme(QColor(0xFF, 0x7A, 0x00)));
            const QString mode = dark ? QStringLiteral("dark") : QStringLiteral("light");
            DeliveryOrderScreen* s = openScreen();
            QVERIFY(s);
            quickAdd(2);
            quickAdd(1);
            // A narrow and a wide window, to show the layout at both ends.
            for (const QSize size : {QSize(420, 800), QSize(1280, 800)}) {
                _hosted->host().resize(size);
                EventLoop::runQueued();
                // A short pause with the event loop running, so that layout and painting catch up
                // before the picture is taken.
                QTest::qWait(30);
                QVERIFY(Screenshot::save(
                    _hosted->host(),
                    QStringLiteral("delivery_order_%1_%2").arg(size.width()).arg(mode)));
            }
            _hosted->host().resize(700, 900);
            tap(QStringLiteral("productCard_7"));
            QTRY_VERIFY(sheet());
            tap(QStringLiteral("option_0_1"));
            tap(QStringLiteral("option_1_0"));
            tap(QStringLiteral("addon_0"));
            tap(QStringLiteral("multiSaborSwitch"));
            tap(QStringLiteral("flavor_12"));
            QTest::qWait(30);
            QVERIFY(Screenshot::save(_hosted->host(), QStringLiteral("delivery_options_") + mode));
            // The sheets are closed without confirming, so the cart keeps its two lines for the
            // review picture.
            Navigation::back();
            QTRY_VERIFY(!sheet());
            tap(QStringLiteral("productCard_10"));
            QTRY_VERIFY(find<MultiSaborPickerSheet>(QStringLiteral("multiSaborPicker")));
            tap(QStringLiteral("flavorPick_11"));
            QTest::qWait(30);
            QVERIFY(Screenshot::save(_hosted->host(), QStringLiteral("delivery_picker_") + mode));
            Navigation::back();
            EventLoop::runQueued();
            s->showDeliveryReviewSheet();
            QTRY_VERIFY(find<DeliveryReviewSheet>(QStringLiteral("deliveryReviewSheet")));
            QTest::qWait(30);
            QVERIFY(Screenshot::save(_hosted->host(), QStringLiteral("delivery_review_") + mode));
            // Emptied while the sheet is open, for the picture of its empty state.
            cart().clearCartList();
            QTRY_VERIFY(find<QLabel>(QStringLiteral("deliveryReviewEmpty")));
            QTest::qWait(30);
            QVERIFY(
                Screenshot::save(_hosted->host(), QStringLiteral("delivery_review_empty_") + mode));
            Navigation::back();
            EventLoop::runQueued();
            // The first step back closed the sheet and this one leaves the screen. No question
            // comes up, because the cart is empty by now.
            Navigation::back();
            QTRY_VERIFY(!screen());
        }
        // The theme holds for the whole application, so the light one set in initTestCase() is
        // restored.
        applyApplicationTheme(buildLightTheme(QColor(0xFF, 0x7A, 0x00)));
    }
};

}  // namespace DeliveryOrderScreenTest

QTEST_MAIN(DeliveryOrderScreenTest::TestDeliveryOrderScreen)
#include "tst_delivery_order_screen.moc"
