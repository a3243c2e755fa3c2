/*
 * Runs the flavour group list, the form for one group and the editor of multi-flavour products
 * against a scripted backend. start() signs a user in, registers the features and scripts the
 * default replies. A screen case then scripts the replies it needs itself, builds its screen,
 * waits for the load and calls settle() before it reads the widgets. What happened is judged by
 * the widgets, by the exact bodies or queries of the requests, and by what the fake navigator and
 * the snackbar sink recorded. cleanup() takes the wiring down, so the next case starts from a new
 * one.
 */
#include <QtTest>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/widgets/custom_button_widget.h"
#include "common/widgets/custom_text_form_field_widget.h"
#include "common/widgets/entity_card_widget.h"
#include "common/widgets/option_picker_field.h"
#include "common/widgets/text_input_editor.h"
#include "features/auth/auth_registration.h"
#include "features/category/category_registration.h"
#include "features/category/controllers/category_controller.h"
#include "features/category/helpers/category_screen_factory.h"
#include "features/flavor_group/controllers/flavor_group_controller.h"
#include "features/flavor_group/flavor_group_registration.h"
#include "features/flavor_group/screens/add_flavor_group_screen.h"
#include "features/flavor_group/screens/edit_multi_sabor_product_screen.h"
#include "features/flavor_group/screens/flavor_group_routes.h"
#include "features/flavor_group/screens/flavor_group_screen.h"
#include "features/flavor_group/widgets/pricing_rule_choice.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/profile/profile_registration.h"
#include "features/restaurant/controllers/restaurant_controller.h"
#include "features/restaurant/restaurant_registration.h"
#include "helper/get_di.h"
#include "helper/route_helper.h"
#include "helper/text/price_converter.h"
#include "support/event_loop.h"
#include "support/painted_cards.h"
#include "support/program_assets.h"
#include "support/screenshot.h"
#include "support/task_runner.h"
#include "support/test_theme.h"
#include "support/wiring_fixture.h"
#include "util/app_constants.h"
#include "util/json.h"
#include "util/messages.h"

namespace FlavorGroupScreensTest {

namespace {

const QString groupsPath = QStringLiteral("/api/v1/vendor/flavor-group");
const QString groupUpdatePath = QStringLiteral("/api/v1/vendor/flavor-group/update");
const QString groupStorePath = QStringLiteral("/api/v1/vendor/flavor-group/store");
const QString groupDeletePath = QStringLiteral("/api/v1/vendor/flavor-group/delete");
const QString productsPath = QStringLiteral("/api/v1/vendor/get-products-list");
const QString multiSaborPath = QStringLiteral("/api/v1/vendor/multi-sabor-product");
const QString multiSaborUpdatePath = QStringLiteral("/api/v1/vendor/multi-sabor-product/update");
const QString profilePath = QStringLiteral("/api/v1/vendor/profile");
const QString treePath = QStringLiteral("/api/v1/vendor/category/tree");

// The records get poorer on purpose: the second has no min or max and the third has just an id and
// a name, so the defaults of a group show up in the cards.
const char* storeFlavorGroups =
    "[{\"id\": 5, \"name\": \"Pizza Grande\", \"pricing_rule\": \"average\", \"min\": 1,"
    " \"max\": 4, \"food_ids\": [1, 2, 3, 4, 5]},"
    " {\"id\": 6, \"name\": \"Pizza Broto\", \"pricing_rule\": \"highest\", \"food_ids\": []},"
    " {\"id\": 7, \"name\": \"Sem limite\"}]";

// The slot and the rule are written just when given, so a product without them lacks the keys
// altogether instead of holding null. A slot is what marks a product as multi-flavour in these
// cases. The category id is a text, as in "7".
Json flavorProduct(int id, const char* name, double price, const char* category,
                   std::optional<int> slot = std::nullopt, const char* rule = nullptr) {
    Json p = {
        {"id", id},       {"name", name},
        {"price", price}, {"status", 1},
        {"veg", 0},       {"category_ids", Json::array({Json{{"id", category}, {"position", 1}}})}};
    if (slot) p["multi_sabor_slot"] = *slot;
    if (rule) p["multi_sabor_pricing_rule"] = rule;
    return p;
}

// The total is independent of the products handed over. A total above their number, such as 4 with
// two products, announces another page and makes the loader ask for it.
Json productsPage(const Json& products, int total) {
    return {{"total_size", total}, {"limit", "500"}, {"offset", "1"}, {"products", products}};
}

// The category checklist as the navigator's fake answers it: the ids it is given to answer.
class StandInCategoryScreens final : public CategoryScreenFactory {
public:
    // Keeps the ids the caller had already marked and returns an empty widget. The ids the user
    // picks do not come from here but from the navigator's nextResult.
    ViewFactory categoryScreen(CategoryScreenArgs args) override {
        asked.append(args.preSelectedIds);
        return [] { return new QWidget; };
    }
    QList<QList<qint64>> asked;
};

// A task without a result gives QVERIFY nothing to test, so this wraps it in one that yields true
// once the inner task has ended.
QCoro::Task<bool> flavorTestEnded(QCoro::Task<> task) {
    co_await std::move(task);
    co_return true;
}

// The flavour groups' cards shown.
QList<PaintedCard> shownCards(const QWidget& screen) {
    return paintedCards(screen);
}

// A card without a subtitle reads as an empty text, so a comparison fails with a readable
// difference.
QString subtitleOf(const PaintedCard& card) {
    return card.shows().subtitle.value_or(QString());
}

// The three multi-flavour slots stay cards of their own, with their switch and button.
QString subtitleOf(const EntityCardWidget* card) {
    return card->findChild<QLabel*>(QStringLiteral("entitySubtitle"))->text();
}

}  // namespace

class TestFlavorGroupScreens : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;

    BackendDouble& backend() { return _wiring->backend(); }
    // These look the controllers up at each call, so they can be used only after start() has
    // registered the features.
    FlavorGroupController& groups() { return Get::find<FlavorGroupController>(); }
    RestaurantController& restaurant() { return Get::find<RestaurantController>(); }
    CategoryController& categories() { return Get::find<CategoryController>(); }

    // Prepares the session that a screen case runs in. foodSection and modules are the two sources
    // of the right to edit: the first goes into the restaurant's profile, the second into the
    // stored modules of an employee. Replies scripted here are defaults that a case can replace by
    // scripting the same method and path again before it builds its screen.
    void start(const QString& userType, bool foodSection, const QStringList& modules = {}) {
        _wiring = std::make_unique<WiringFixture>();
        QVERIFY(_wiring->ready());
        _wiring->signIn(QStringLiteral("token-da-maria"), userType);
        // The modules are stored as JSON text put together by hand: food and addon become
        // ["food","addon"]. Names containing a quote would need escaping.
        _wiring->store().setString(AppConstants::employeeModulesKey,
                                   "[\"" + modules.join("\",\"") + "\"]");
        _wiring->navigator().stack = {"/", "/flavor-groups"};
        registerAuth();
        registerProfile();
        registerRestaurant();
        registerCategory();
        registerFlavorGroup();
        registerFlavorGroupRoutes();
        backend().respond("GET", groupsPath,
                          ScriptedResponse::json(200, Json::parse(storeFlavorGroups)));
        backend().respond("GET", treePath, ScriptedResponse::json(200, Json::array()));
        // Three ordinary products and three with a slot. Slot 3 appears twice, first on 502
        // without a rule and then on 503, and slot 4 is left out, which the products tab case
        // depends on. The total of 6 matches the six products, so the load ends after one page.
        const Json products = Json::array(
            {flavorProduct(1, "Calabresa", 39.9, "7"), flavorProduct(2, "Mussarela", 35, "7"),
             flavorProduct(3, "Portuguesa", 42, "9"),
             flavorProduct(501, "Pizza 2 sabores", 0, "7", 2, "highest"),
             flavorProduct(502, "Pizza 3 sabores antiga", 0, "7", 3),
             flavorProduct(503, "Pizza 3 sabores", 0, "7", 3, "average")});
        backend().respond("GET", productsPath,
                          ScriptedResponse::json(200, productsPage(products, 6)));
        Json r = {{"id", 1}, {"name", "Pizzaria da Maria"}};
        r["food_section"] = foodSection;
        backend().respond("GET", profilePath,
                          ScriptedResponse::json(200, Json{{"restaurants", Json::array({r})}}));
        // An owner's right comes from the profile, so it has to be loaded before a screen is
        // built. An employee's comes from the modules stored above, and no profile is fetched
        // here.
        if (userType == QLatin1String("vendor"))
            QVERIFY(awaitTask(flavorTestEnded(Get::find<ProfileController>().getProfile())));
    }

    void settle() { QVERIFY(_wiring->settle()); }

private Q_SLOTS:
    void initTestCase() { ProgramAssets::installTexts(); }

    // The wiring is null after groupLines(), which never calls start(). Work still pending is
    // drained before the fixture goes, so late replies find it alive. The routes and the style
    // sheet belong to the whole process and would otherwise carry over into the next case.
    void cleanup() {
        if (_wiring) {
            settle();
            QVERIFY(_wiring->settle());
        }
        RouteHelper::clearRoutes();
        qApp->setStyleSheet(QString());
        _wiring.reset();
    }

    void theGroupsTabShowsTheCards_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void theGroupsTabShowsTheCards() {
        QFETCH(bool, dark);
        start(QStringLiteral("vendor"), true);
        TestTheme::applyStored(_wiring->store(), dark);
        // The page is built through the route table instead of directly, so the case also covers
        // the registration of the route.
        const PageBuilder* builder = RouteHelper::builderFor(RouteHelper::flavorGroups);
        QVERIFY(builder);
        std::unique_ptr<QWidget> page((*builder)({}, {}));
        auto* screen = qobject_cast<FlavorGroupScreen*>(page.get());
        QVERIFY(screen);
        screen->resize(900, 650);
        screen->show();
        // Looked for before the event loop has had a chance to deliver the reply, as the progress
        // belongs to the time before the list is there.
        QVERIFY(screen->findChild<QWidget*>(QStringLiteral("flavorGroupProgress")));
        QTRY_VERIFY(groups().flavorGroupList().has_value());
        settle();
        QCOMPARE(screen->findChild<QLabel*>(QStringLiteral("appBarTitle"))->text(),
                 QStringLiteral("Multi Sabor"));
        const QList<PaintedCard> cards = shownCards(*screen);
        QCOMPARE(cards.size(), 3);
        // Group 5 has five food ids, the average rule and a max of 4. Groups 6 and 7 have no max
        // and show 2, and group 7, which has no rule either, reads as the average.
        QCOMPARE(subtitleOf(cards.at(0)), QStringLiteral("5 sabores · média · até 4"));
        QCOMPARE(subtitleOf(cards.at(1)), QStringLiteral("0 sabores · valor fixo · até 2"));
        QCOMPARE(subtitleOf(cards.at(2)), QStringLiteral("0 sabores · média · até 2"));
        QVERIFY(Screenshot::save(
            *screen, dark ? "flavor_groups_tab_groups_dark" : "flavor_groups_tab_groups_light"));

        QTest::mouseClick(screen->findChild<QPushButton*>(QStringLiteral("multiSaborProductsTab")),
                          Qt::LeftButton);
        QCOMPARE(screen->currentTab(), 1);
        // The list and grid toggle and the floating button serve the groups, so they must be
        // hidden while the products tab is open.
        QVERIFY(!screen->findChild<QWidget*>(QStringLiteral("flavorListGridToggle"))->isVisible());
        QVERIFY(!screen->findChild<QWidget*>(QStringLiteral("flavorFloatingButton"))->isVisible());
        QTRY_VERIFY(restaurant().productList().has_value());
        settle();
        QVERIFY(Screenshot::save(*screen, dark ? "flavor_groups_tab_products_dark"
                                               : "flavor_groups_tab_products_light"));
    }

    void groupLines_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("line");
        QTest::newRow("five flavours") << "{\"pricing_rule\": \"average\", \"max\": 4,"
                                          " \"food_ids\": [1, 2, 3, 4, 5]}"
                                       << "5 sabores · média · até 4";
        QTest::newRow("highest") << "{\"pricing_rule\": \"highest\", \"max\": 3}"
                                 << "0 sabores · valor fixo · até 3";
        QTest::newRow("another rule reads as the average")
            << "{\"pricing_rule\": \"cheapest\", \"max\": 3}"
            << "0 sabores · média · até 3";
        // A max that is present but not a whole number reads as 0, while a max that is absent
        // reads as 2, as the cards of theGroupsTabShowsTheCards() show.
        QTest::newRow("a max without value shows 0") << "{\"max\": 2.5}"
                                                     << "0 sabores · média · até 0";
    }
    void groupLines() {
        QFETCH(QString, json);
        QFETCH(QString, line);
        // The line is worked out from the record alone, so this case needs neither a screen nor
        // the wiring.
        QCOMPARE(FlavorGroupScreen::groupSubtitle(
                     FlavorGroup::fromJson(Json::parse(json.toStdString()))),
                 line);
    }

    void anEmptyListShowsItsText() {
        start(QStringLiteral("vendor"), true);
        // Replaces the three groups scripted by start(). It has to come before the screen is
        // built, as the screen fetches the list.
        backend().respond("GET", groupsPath, ScriptedResponse::json(200, Json::array()));
        FlavorGroupScreen screen(flavorGroupScreenDeps());
        screen.show();
        QTRY_VERIFY(groups().flavorGroupList().has_value());
        settle();
        QCOMPARE(screen.findChild<QLabel*>(QStringLiteral("flavorGroupEmptyText"))->text(),
                 QStringLiteral("Nenhum grupo de Multi Sabor cadastrado"));
    }

    // Three slots in the order 2, 3, 4; of two products of slot 3 the later wins; a missing slot
    // offers "Criar", which asks the server to create it.
    void theProductsTabShowsTheSlots() {
        start(QStringLiteral("vendor"), true);
        backend().respond("POST", multiSaborPath,
                          ScriptedResponse::json(200, Json{{"message", "ok"}}));
        FlavorGroupScreen screen(flavorGroupScreenDeps());
        screen.show();
        screen.setCurrentTab(1);
        QTRY_VERIFY(restaurant().productList().has_value());
        settle();
        const auto slot = [&](int n) {
            return screen.findChild<EntityCardWidget*>(QStringLiteral("multiSaborSlot%1").arg(n));
        };
        QCOMPARE(slot(2)->findChild<QLabel*>(QStringLiteral("entityTitle"))->text(),
                 QStringLiteral("Meio a Meio"));
        // The rule "highest" reads "Maior valor" on a slot but "valor fixo" on a group's card: the
        // two tabs word the same rule differently, so a shared text would break one of them.
        QCOMPARE(subtitleOf(slot(2)), QStringLiteral("Maior valor · 2 sabores"));
        QCOMPARE(subtitleOf(slot(3)), QStringLiteral("Média · 3 sabores"));
        QCOMPARE(subtitleOf(slot(4)), QStringLiteral("Não criado"));
        // Both 502 and 503 claim slot 3. The line "Média" alone would not tell them apart, since a
        // missing rule may also read as the average, so the id is checked as well.
        QCOMPARE(FlavorGroupScreen::productOfSlot(restaurant().productList(), 3)->id,
                 std::optional<qint64>(503));
        QVERIFY(slot(2)->findChild<QCheckBox*>(QStringLiteral("multiSaborSwitch2"))->isChecked());

        QTest::mouseClick(screen.findChild<QPushButton*>(QStringLiteral("multiSaborCreate4")),
                          Qt::LeftButton);
        // Waits for the click's request to arrive. The slot goes out as a number, and the
        // product's name and rule are not sent.
        QTRY_COMPARE(backend().requestCount(multiSaborPath), 1);
        QCOMPARE(QString::fromUtf8(backend().requestsTo(multiSaborPath).first().body),
                 QStringLiteral("{\"slot\":4}"));
    }

    void withoutTheRightEveryChangeIsRefused_data() {
        QTest::addColumn<QString>("userType");
        QTest::addColumn<bool>("foodSection");
        QTest::addColumn<QStringList>("modules");
        QTest::addColumn<bool>("canEdit");
        // The two kinds of user are judged by different things. For an owner the food section
        // decides. For an employee the food module does, whatever the section says: the third row
        // may edit with the section off, and the fourth may not with it on.
        QTest::newRow("owner, food section off") << "vendor" << false << QStringList{} << false;
        QTest::newRow("owner, food section on") << "vendor" << true << QStringList{} << true;
        QTest::newRow("employee with food")
            << "vendor_employee" << false << QStringList{"food"} << true;
        QTest::newRow("employee without it")
            << "vendor_employee" << true << QStringList{"addon"} << false;
    }
    void withoutTheRightEveryChangeIsRefused() {
        QFETCH(QString, userType);
        QFETCH(bool, foodSection);
        QFETCH(QStringList, modules);
        QFETCH(bool, canEdit);
        start(userType, foodSection, modules);
        FlavorGroupScreen screen(flavorGroupScreenDeps());
        screen.show();
        // Both lists are needed, as the case works on a group's card and on a slot of the other
        // tab.
        QTRY_VERIFY(groups().flavorGroupList().has_value() && restaurant().productList());
        settle();
        FakeNavigator& nav = _wiring->navigator();
        // Opening the screen may leave records of its own. They are cleared so that the counts
        // below cover just the four attempts.
        nav.clear();
        _wiring->snackbars().clear();
        QTest::mouseClick(screen.findChild<QPushButton*>(QStringLiteral("flavorFloatingButton")),
                          Qt::LeftButton);
        QVERIFY(shownCards(screen).first().choose(QStringLiteral("edit")));
        screen.setCurrentTab(1);
        screen.findChild<EntityCardWidget*>(QStringLiteral("multiSaborSlot2"))
            ->choose(QStringLiteral("edit"));
        screen.findChild<QCheckBox*>(QStringLiteral("multiSaborSwitch2"))->click();
        // The four attempts are the floating button, editing a group, editing slot 2 and flipping
        // its switch. With the right, the first three open a view and the fourth sends a request.
        // Without it, each gives one message and the navigator is not called at all.
        const int asked = 4;
        if (canEdit) {
            QCOMPARE(nav.routesOf(QStringLiteral("showView")).size(), 3);
            QVERIFY(_wiring->snackbars().custom.isEmpty());
            QTRY_COMPARE(backend().requestCount(QStringLiteral("/api/v1/vendor/product/status")),
                         1);
            // Product 501 fills slot 2 and is on, with status 1, so the click asks for status 0.
            QCOMPARE(backend().requestsTo("/api/v1/vendor/product/status").first().query,
                     QStringLiteral("id=501&status=0"));
        } else {
            QVERIFY(nav.calls.isEmpty());
            QCOMPARE(_wiring->snackbars().custom.size(), asked);
            for (const auto& s : _wiring->snackbars().custom)
                QCOMPARE(s.message,
                         Messages::text(QStringLiteral("this_feature_is_blocked_by_admin")));
        }
        // The switch shows the server's state until the products come back.
        QVERIFY(screen.findChild<QCheckBox*>(QStringLiteral("multiSaborSwitch2"))->isChecked());
    }

    void deletingAGroupTakesTheProgressDown_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("accepted") << 200 << true;
        QTest::newRow("refused") << 403 << false;
    }
    void deletingAGroupTakesTheProgressDown() {
        QFETCH(int, status);
        QFETCH(bool, deleted);
        start(QStringLiteral("vendor"), true);
        // The same body is sent with 200 and with 403, so the status alone decides how the
        // deletion ends.
        backend().respond("POST", groupDeletePath,
                          ScriptedResponse::json(status, Json{{"message", "ok"}}));
        FlavorGroupScreen screen(flavorGroupScreenDeps());
        screen.show();
        QTRY_VERIFY(groups().flavorGroupList().has_value());
        settle();
        FakeNavigator& nav = _wiring->navigator();
        // The calls made while opening are dropped, so that first() below is the dialog opened by
        // the deletion.
        nav.clear();
        QVERIFY(shownCards(screen).first().choose(QStringLiteral("delete")));
        QCOMPARE(nav.calls.first().argument.toInt(), int(ViewKind::dialog));
        QTRY_COMPARE(backend().requestCount(groupDeletePath), 1);
        QCOMPARE(backend().requestsTo(groupDeletePath).first().query, QStringLiteral("id=5"));
        settle();
        // An accepted deletion brings one back and a second fetch of the list. A refusal brings
        // neither, so the count of fetches stays at the one made on opening.
        QCOMPARE(nav.routesOf(QStringLiteral("back")).size(), deleted ? 1 : 0);
        QCOMPARE(backend().requestCount(groupsPath), deleted ? 2 : 1);
    }

    void aNewGroupStartsFromItsDefaults() {
        start(QStringLiteral("vendor"), true);
        TestTheme::applyStored(_wiring->store(), false);
        // With no group the form starts a new one, which also decides the button's label: "Enviar"
        // here, "Atualizar" for a group that exists.
        AddFlavorGroupScreen form(std::nullopt, flavorGroupScreenDeps());
        form.resize(800, 1000);
        form.show();
        QTRY_VERIFY(!form.isLoading());
        settle();
        QCOMPARE(form.findChild<CustomTextFormFieldWidget*>("flavorGroupMinInput")->text(),
                 QStringLiteral("1"));
        // A new group starts with a max of 4. This is not the default for a stored record without
        // a max, which is 2, as the partial load case shows.
        QCOMPARE(form.findChild<CustomTextFormFieldWidget*>("flavorGroupMaxInput")->text(),
                 QStringLiteral("4"));
        QVERIFY(form.findChild<PricingRuleChoice*>("flavorRuleAverage")->isChosen());
        QVERIFY(!form.findChild<PricingRuleChoice*>("flavorRuleHighest")->isChosen());
        QCOMPARE(form.findChild<CustomButtonWidget*>("flavorGroupSubmitButton")->label(),
                 QStringLiteral("Enviar"));
        // The picker offers the products that are not multi-flavour products.
        auto* picker = form.findChild<OptionPickerField*>("flavorGroupProductPicker");
        // Of the six products the three with a slot are left out. The indices given to
        // toggleProduct() count these options, so 0 is product 1, 1 is product 2 and 2 is product
        // 3.
        QCOMPARE(picker->options().itemCount, 3);
        QCOMPARE(picker->options().labelOf(0),
                 QStringLiteral("Calabresa (") + PriceConverter::convertPrice(39.9) + ")");

        _wiring->snackbars().clear();
        // The checks run one at a time, the name first. With name and flavours both missing a
        // single message appears, and the one about flavours comes once a name is there.
        form.submit();
        QTRY_COMPARE(_wiring->snackbars().custom.size(), 1);
        QCOMPARE(_wiring->snackbars().custom.last().message,
                 QStringLiteral("Insira o nome do grupo"));
        QTest::keyClicks(form.findChild<CustomTextFormFieldWidget*>("flavorGroupNameInput")
                             ->editor()
                             ->lineEdit(),
                         QStringLiteral("Pizza Grande"));
        form.submit();
        QTRY_COMPARE(_wiring->snackbars().custom.size(), 2);
        QCOMPARE(_wiring->snackbars().custom.last().message,
                 QStringLiteral("Selecione ao menos um sabor"));

        form.findChild<PricingRuleChoice*>("flavorRuleHighest")->choose();
        // The third option is ticked before the first to show that the order of choosing is kept:
        // the body ends in [3,1], not [1,3].
        form.toggleProduct(2, true);
        form.toggleProduct(0, true);
        QCOMPARE(picker->chipTexts().size(), 2);
        // Lets queued work run first, so that the picture shows the chips just added.
        EventLoop::runQueued();
        QVERIFY(Screenshot::save(form, QStringLiteral("flavor_group_form_new_light")));
        backend().respond("POST", groupStorePath,
                          ScriptedResponse::json(200, Json{{"message", "ok"}}));
        form.submit();
        QTRY_COMPARE(backend().requestCount(groupStorePath), 1);
        // A new group is sent with a null id instead of leaving the key out. The text is compared
        // as a whole, so the order of the keys counts too.
        QCOMPARE(QString::fromUtf8(backend().requestsTo(groupStorePath).first().body),
                 QStringLiteral("{\"id\":null,\"name\":\"Pizza Grande\",\"pricing_rule\":"
                                "\"highest\",\"min\":1,\"max\":4,\"food_ids\":[3,1]}"));
    }

    // The product list stops after its first page: the group's flavours it does not show stay
    // chosen and are saved back; only the one the user unticks leaves the group.
    void aGroupSavedAfterAPartialLoadKeepsWhatItCouldNotShow() {
        start(QStringLiteral("vendor"), true);
        const Json firstPage = Json::array(
            {flavorProduct(1, "Calabresa", 39.9, "7"), flavorProduct(2, "Mussarela", 35, "7")});
        // Two products with a total of 4 make the loader ask for a second page, and that one
        // fails. The list is left with products 1 and 2.
        backend().respondSequence("GET", productsPath,
                                  {ScriptedResponse::json(200, productsPage(firstPage, 4)),
                                   ScriptedResponse::json(500, Json{{"errors", Json::array()}})});
        backend().respond("PUT", groupUpdatePath,
                          ScriptedResponse::json(200, Json{{"message", "ok"}}));
        // Ids 900 and 901 are in no page that arrives, and the known ids 2 and 1 are stored
        // against the list's order, so the case shows how both kinds are arranged.
        FlavorGroup group = FlavorGroup::fromJson(
            Json::parse("{\"id\": 5, \"name\": \"Pizza Grande\", \"pricing_rule\": \"highest\","
                        " \"food_ids\": [900, 2, 1, 901]}"));
        TestTheme::applyStored(_wiring->store(), true);
        AddFlavorGroupScreen form(group, flavorGroupScreenDeps());
        form.resize(800, 1000);
        form.show();
        QTRY_VERIFY(!form.isLoading());
        settle();
        // The form stops loading although the second page failed, and it works with the two
        // products it got.
        QCOMPARE(restaurant().productList()->size(), 2);
        // A group read without min and max shows the record's defaults.
        QCOMPARE(form.findChild<CustomTextFormFieldWidget*>("flavorGroupMinInput")->text(),
                 QStringLiteral("1"));
        QCOMPARE(form.findChild<CustomTextFormFieldWidget*>("flavorGroupMaxInput")->text(),
                 QStringLiteral("2"));
        QVERIFY(form.findChild<PricingRuleChoice*>("flavorRuleHighest")->isChosen());
        // The flavours found in the list come first, in the list's order, and the unknown ones
        // follow in their stored order: [900, 2, 1, 901] becomes [1, 2, 900, 901].
        QCOMPARE(form.form().foodIds(), QList<qint64>({1, 2, 900, 901}));
        QCOMPARE(form.findChild<CustomButtonWidget*>("flavorGroupSubmitButton")->label(),
                 QStringLiteral("Atualizar"));
        QVERIFY(Screenshot::save(form, QStringLiteral("flavor_group_form_edit_dark")));

        // Option 1 is product 2. Taking it out of [1, 2, 900, 901] leaves [1, 900, 901], which is
        // what has to be sent. Dropping the unknown ids would remove flavours the user never saw.
        form.toggleProduct(1, false);
        form.submit();
        QTRY_COMPARE(backend().requestCount(groupUpdatePath), 1);
        QCOMPARE(QString::fromUtf8(backend().requestsTo(groupUpdatePath).first().body),
                 QStringLiteral("{\"id\":5,\"name\":\"Pizza Grande\",\"pricing_rule\":"
                                "\"highest\",\"min\":1,\"max\":2,\"food_ids\":[1,900,901]}"));
        // The form leaves once, after the server has accepted the update.
        QTRY_COMPARE(_wiring->navigator().routesOf(QStringLiteral("back")).size(), 1);
    }

    // Marking categories appends their products once (not the multi-flavour ones), reports the
    // count, and unmarking one keeps its products.
    void markingCategoriesAddsTheirProducts() {
        start(QStringLiteral("vendor"), true);
        auto& screens = Get::putNew<StandInCategoryScreens>();
        Get::alias<CategoryScreenFactory, StandInCategoryScreens>();
        AddFlavorGroupScreen form(std::nullopt, flavorGroupScreenDeps());
        form.show();
        QTRY_VERIFY(!form.isLoading());
        settle();
        // Product 2 is chosen by hand beforehand and also belongs to category 7, so it tests that
        // a product is not added twice.
        form.toggleProduct(1, true);
        _wiring->snackbars().clear();
        // The navigator hands this over as the result of the next view, so it must be set before
        // each chooseCategories().
        _wiring->navigator().nextResult = QVariant::fromValue(QList<qint64>{7, 9});
        form.chooseCategories();
        QTRY_COMPARE(_wiring->snackbars().custom.size(), 1);
        // Categories 7 and 9 hold products 1, 2 and 3 besides the multi-flavour ones. Product 2 is
        // already chosen, so the count is 2, and the new ids go behind it: [2, 1, 3].
        QCOMPARE(_wiring->snackbars().custom.last().message,
                 QStringLiteral("2 sabor(es) adicionado(s) das categorias escolhidas"));
        QVERIFY(!_wiring->snackbars().custom.last().isError);
        QCOMPARE(form.form().foodIds(), QList<qint64>({2, 1, 3}));

        _wiring->navigator().nextResult = QVariant::fromValue(QList<qint64>{9});
        form.chooseCategories();
        // Unmarking gives no message to wait for, so the synced categories show when the choice
        // has been taken in. The count of messages staying at 1 confirms the silence.
        QTRY_COMPARE(form.form().syncedCategories(), QList<qint64>({9}));
        // The marks of the previous round must be handed to the checklist, so that it opens with 7
        // and 9 already ticked.
        QCOMPARE(screens.asked.last(), QList<qint64>({7, 9}));
        QCOMPARE(form.form().foodIds(), QList<qint64>({2, 1, 3}));
        QCOMPARE(_wiring->snackbars().custom.size(), 1);

        // Category 7 counts as newly marked again, but its products stayed in the group when it
        // was unmarked. Nothing is added, and this is reported as an error instead of a count of
        // zero.
        _wiring->navigator().nextResult = QVariant::fromValue(QList<qint64>{9, 7});
        form.chooseCategories();
        QTRY_COMPARE(_wiring->snackbars().custom.size(), 2);
        QCOMPARE(_wiring->snackbars().custom.last().message,
                 QStringLiteral("Nenhum produto novo encontrado nas categorias escolhidas"));
        QVERIFY(_wiring->snackbars().custom.last().isError);
    }

    void withoutTheRightTheFormOnlyShows() {
        // The food section is on, but an employee needs the food module, so the form must open for
        // viewing only.
        start(QStringLiteral("vendor_employee"), true, {"addon"});
        AddFlavorGroupScreen form(std::nullopt, flavorGroupScreenDeps());
        form.show();
        QTRY_VERIFY(!form.isLoading());
        settle();
        QVERIFY(form.findChild<QWidget*>(QStringLiteral("viewOnlyBadge")));
        QVERIFY(!form.findChild<CustomButtonWidget*>("flavorGroupSubmitButton")->isEnabled());
        // The button being disabled is not enough: calls that change the form directly must have
        // no effect either, so the rule stays at the average and no flavour is chosen.
        form.findChild<PricingRuleChoice*>("flavorRuleHighest")->choose();
        QVERIFY(form.findChild<PricingRuleChoice*>("flavorRuleAverage")->isChosen());
        form.toggleProduct(0, true);
        QVERIFY(form.form().foodIds().isEmpty());
    }

    // The editor sends the product's rule, categories and group; a group id the list lacks shows
    // no choice and is sent unchanged; "Nenhum" sends null.
    void theEditorSendsTheMultiFlavourUpdate() {
        start(QStringLiteral("vendor"), true);
        backend().respond("PUT", multiSaborUpdatePath,
                          ScriptedResponse::json(200, Json{{"message", "ok"}}));
        // The record has no pricing rule, so the editor must fall back to the average. Its
        // category ids are texts and have to go out as numbers, and group 77 is not among the
        // three the server lists.
        Product product = Product::fromJson(
            Json::parse("{\"id\": 501, \"name\": \"Pizza 2 sabores\", \"multi_sabor_slot\": 2,"
                        " \"multi_sabor_subcategory_ids\": [\"7\", \"9\"], "
                        "\"multi_sabor_flavor_group_id\": 77}"));
        TestTheme::applyStored(_wiring->store(), false);
        EditMultiSaborProductScreen editor(product, flavorGroupScreenDeps());
        editor.resize(800, 700);
        editor.show();
        QTRY_VERIFY(!editor.isLoading());
        settle();
        QCOMPARE(editor.findChild<QLabel*>(QStringLiteral("appBarTitle"))->text(),
                 QStringLiteral("Pizza 2 sabores"));
        QVERIFY(editor.findChild<PricingRuleChoice*>("multiSaborRuleAverage")->isChosen());
        auto* picker = editor.findChild<OptionPickerField*>("multiSaborGroupPicker");
        // "Nenhum" takes index 0 in front of the three groups, so index 1 is the first group, with
        // id 5. chooseGroupOption() below counts in the same way.
        QCOMPARE(picker->options().itemCount, 4);
        QCOMPARE(picker->options().labelOf(0), QStringLiteral("Nenhum"));
        QCOMPARE(picker->options().labelOf(1), QStringLiteral("Pizza Grande"));
        // No chip is shown for group 77, yet the first save must still send 77. Otherwise saving
        // without touching the picker would detach the product from its group.
        QVERIFY(picker->chipTexts().isEmpty());
        QCOMPARE(editor.findChild<CustomButtonWidget*>("multiSaborSaveButton")->label(),
                 QStringLiteral("Atualizar"));
        QVERIFY(Screenshot::save(editor, QStringLiteral("multi_sabor_editor_light")));

        editor.save();
        QTRY_COMPARE(backend().requestCount(multiSaborUpdatePath), 1);
        QCOMPARE(QString::fromUtf8(backend().requestsTo(multiSaborUpdatePath).first().body),
                 QStringLiteral("{\"id\":501,\"pricing_rule\":\"average\","
                                "\"subcategory_ids\":[7,9],\"flavor_group_id\":77}"));
        // The fake navigator records the back without taking the editor away, so the same editor
        // can be saved twice more below.
        QTRY_COMPARE(_wiring->navigator().routesOf(QStringLiteral("back")).size(), 1);
        settle();

        editor.findChild<PricingRuleChoice*>("multiSaborRuleHighest")->choose();
        editor.chooseGroupOption(1);
        QCOMPARE(picker->chipTexts(), QStringList({"Pizza Grande"}));
        editor.save();
        QTRY_COMPARE(backend().requestCount(multiSaborUpdatePath), 2);
        QCOMPARE(QString::fromUtf8(backend().requestsTo(multiSaborUpdatePath).last().body),
                 QStringLiteral("{\"id\":501,\"pricing_rule\":\"highest\","
                                "\"subcategory_ids\":[7,9],\"flavor_group_id\":5}"));
        // The save has to finish before the next choice is made, so that the third request is a
        // save of its own.
        settle();
        editor.chooseGroupOption(0);
        editor.save();
        QTRY_COMPARE(backend().requestCount(multiSaborUpdatePath), 3);
        QCOMPARE(QString::fromUtf8(backend().requestsTo(multiSaborUpdatePath).last().body),
                 QStringLiteral("{\"id\":501,\"pricing_rule\":\"highest\","
                                "\"subcategory_ids\":[7,9],\"flavor_group_id\":null}"));
    }

    // A refused save keeps the editor open.
    void aRefusedSaveKeepsTheEditorOpen() {
        start(QStringLiteral("vendor"), true);
        // Replaces no default, as start() scripts no reply for this path.
        backend().respond("PUT", multiSaborUpdatePath,
                          ScriptedResponse::json(422, Json{{"errors", Json::array()}}));
        Product product = Product::fromJson(Json::parse("{\"id\": 501, \"multi_sabor_slot\": 2}"));
        EditMultiSaborProductScreen editor(product, flavorGroupScreenDeps());
        QTRY_VERIFY(!editor.isLoading());
        settle();
        // Drops what was recorded while loading, so that a back found below could come only from
        // the save.
        _wiring->navigator().clear();
        editor.save();
        QTRY_COMPARE(backend().requestCount(multiSaborUpdatePath), 1);
        // The request being counted does not mean its reply has been handled. Without settling,
        // the check for no back could pass before the editor had reacted.
        settle();
        QVERIFY(_wiring->navigator().routesOf(QStringLiteral("back")).isEmpty());
        // A record with just an id and a slot is sent with the defaults: the average rule, an
        // empty list of categories and a null group, each key written out.
        QCOMPARE(QString::fromUtf8(backend().requestsTo(multiSaborUpdatePath).first().body),
                 QStringLiteral("{\"id\":501,\"pricing_rule\":\"average\","
                                "\"subcategory_ids\":[],\"flavor_group_id\":null}"));
    }
};

}  // namespace FlavorGroupScreensTest

QTEST_MAIN(FlavorGroupScreensTest::TestFlavorGroupScreens)
#include "tst_flavor_group_screens.moc"
