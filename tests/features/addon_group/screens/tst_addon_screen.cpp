/*
 * Drives the add-on screen as a list with two tabs and as a picker that closes with ids, and also
 * the bottom sheet that creates or edits an add-on. A test that builds a widget first calls start,
 * which sets up a new WiringFixture, registers the features and scripts the backend's answers. The
 * widget then loads through the controllers in the Get registry, and the test waits for the lists
 * before it reads anything. Checks look at the painted cards, the requests the backend recorded,
 * and the calls kept by the fake navigator and the snackbars. Because the registry and the backend
 * belong to the fixture's setup, nothing may ask for a controller before start has run.
 */
#include <QtTest>

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/widgets/custom_button_widget.h"
#include "common/widgets/custom_dropdown_widget.h"
#include "common/widgets/custom_text_field_widget.h"
#include "common/widgets/entity_card_widget.h"
#include "common/widgets/list_grid_toggle.h"
#include "common/widgets/text_input_editor.h"
#include "features/addon/addon_registration.h"
#include "features/addon/controllers/addon_controller.h"
#include "features/addon/helpers/addon_selector.h"
#include "features/addon/widgets/add_addon_bottom_sheet_widget.h"
#include "features/addon_group/addon_group_registration.h"
#include "features/addon_group/controllers/addon_group_controller.h"
#include "features/addon_group/helpers/addon_group_card_text.h"
#include "features/addon_group/screens/addon_group_routes.h"
#include "features/addon_group/screens/addon_screen.h"
#include "features/auth/auth_registration.h"
#include "features/category/category_registration.h"
#include "features/product_form/product_form_registration.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/profile/profile_registration.h"
#include "features/restaurant/controllers/stock_type_choice.h"
#include "features/restaurant/restaurant_registration.h"
#include "features/splash/controllers/splash_controller.h"
#include "helper/get_di.h"
#include "helper/route_helper.h"
#include "helper/text/price_converter.h"
#include "interface/server_config.h"
#include "support/event_loop.h"
#include "support/painted_cards.h"
#include "support/program_assets.h"
#include "support/screenshot.h"
#include "support/task_runner.h"
#include "support/test_theme.h"
#include "support/wiring_fixture.h"
#include "theme/material_icons.h"
#include "util/app_constants.h"
#include "util/json.h"
#include "util/messages.h"

namespace AddonScreenTest {

namespace {

const QString addonsPath = QStringLiteral("/api/v1/vendor/addon");
const QString groupsPath = QStringLiteral("/api/v1/vendor/addon-group");
// Used both to script the answer and to count the requests sent, so the two cannot drift apart;
// the same goes for the store path below.
const QString addonDeletePath = QStringLiteral("/api/v1/vendor/addon/delete");
const QString addonStorePath = QStringLiteral("/api/v1/vendor/addon/store");
const QString profilePath = QStringLiteral("/api/v1/vendor/profile");

// 12 and 13 active, 40 inactive, one active add-on the server sent without id.
const char* storeAddons =
    "[{\"id\": 12, \"name\": \"Bacon\", \"price\": 3.5, \"status\": 1},"
    " {\"id\": 40, \"name\": \"Catupiry\", \"price\": 4, \"status\": 0},"
    " {\"id\": 13, \"name\": \"Queijo extra\", \"price\": 0, \"status\": 1},"
    " {\"name\": \"Sem id\", \"status\": 1}]";

// Molhos is optional with a max of 3, Bordas asks for at least 1 and is tied to the inactive
// add-on 40, and Livre has max 0 and no id lists, so its card has to cope with absent keys.
const char* storeGroups =
    "[{\"id\": 1, \"name\": \"Molhos\", \"min\": 0, \"max\": 3, \"addon_ids\": [12, 13],"
    " \"category_ids\": [7]},"
    " {\"id\": 2, \"name\": \"Bordas\", \"min\": 1, \"max\": 2, \"addon_ids\": [40],"
    " \"category_ids\": [7, 9]},"
    " {\"id\": 3, \"name\": \"Livre\", \"min\": 0, \"max\": 0}]";

// Turns a task without a result into one that yields true, so that awaiting it can stand inside
// QVERIFY. The task is taken by value and so lives in the coroutine's frame until it has ended.
QCoro::Task<bool> addonTestEnded(QCoro::Task<> task) {
    co_await std::move(task);
    co_return true;
}

// Keeps the order in which paintedCards gives the cards, so a comparison checks the order as well
// as which cards are there.
QStringList titlesOf(const QWidget& screen) {
    QStringList titles;
    for (const PaintedCard& card : paintedCards(screen)) titles.append(card.shows().title);
    return titles;
}

// Looks the card up anew at each call, so a check made after a tap does not read a card fetched
// before it.
PaintedCard cardTitled(const QWidget& screen, const QString& title) {
    return paintedCardTitled(screen, title);
}

// The mark is read from the trailing glyph. A card that was not found, or one with no trailing
// icon, counts as unchecked, so only a true answer also tells that the card is there.
bool isChecked(const PaintedCard& card) {
    return card && card.shows().trailing &&
           card.shows().trailing->glyph == MaterialIcons::checkBox;
}

// A failed QVERIFY returns from this helper only; the test is marked as failed but its next lines
// still run. The click must report true even for a card that does nothing with it, such as the
// add-on without id.
void tap(const PaintedCard& card) {
    QVERIFY(card);
    QVERIFY(card.click());
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot it is named after. cleanup runs after each row, so the fixture is built and taken down once
// per row and not once per test.
class TestAddonScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;

    // These accessors need a running fixture: backend() dereferences _wiring, and the other two
    // look in the registry that start fills. They ask again at each call, so no reference is kept
    // from one row to the next.
    BackendDouble& backend() { return _wiring->backend(); }
    AddonController& addons() { return Get::find<AddonController>(); }
    AddonGroupController& groups() { return Get::find<AddonGroupController>(); }

    // An owner whose restaurant has its food section set as given, or an employee with the
    // modules given.
    void start(const QString& userType, bool foodSection, const QStringList& modules = {}) {
        _wiring = std::make_unique<WiringFixture>();
        QVERIFY(_wiring->ready());
        // The sign-in and the stored modules come before the registrations, so a controller built
        // from here on already finds the user it works for.
        _wiring->signIn(QStringLiteral("token-da-maria"), userType);
        // Writes a JSON array as text: {"addon"} becomes ["addon"], and two names are joined by
        // "," with the quotes included. With no modules the result is [""], an array of one empty
        // name and not an empty array.
        _wiring->store().setString(AppConstants::employeeModulesKey,
                                   "[\"" + modules.join("\",\"") + "\"]");
        _wiring->navigator().stack = {"/", "/addons"};
        registerAuth();
        registerProfile();
        registerRestaurant();
        registerCategory();
        registerAddon();
        registerAddonGroup();
        registerProductForm();
        registerAddonGroupRoutes();
        // Default answers for both lists. A test may call respond again for the same path before
        // it builds its screen, and then relies on the later answer being used.
        backend().respond("GET", addonsPath, ScriptedResponse::json(200, Json::parse(storeAddons)));
        backend().respond("GET", groupsPath, ScriptedResponse::json(200, Json::parse(storeGroups)));
        Json restaurant = {{"id", 1}, {"name", "Pizzaria da Maria"}};
        restaurant["food_section"] = foodSection;
        backend().respond(
            "GET", profilePath,
            ScriptedResponse::json(200, Json{{"restaurants", Json::array({restaurant})}}));
        // An owner's right to edit comes from the food section in the profile, so the profile is
        // loaded to its end before a screen is built. An employee's right comes from the modules
        // stored above, and no profile is loaded for one.
        if (userType == QLatin1String("vendor"))
            QVERIFY(awaitTask(addonTestEnded(Get::find<ProfileController>().getProfile())));
    }

    void settle() { QVERIFY(_wiring->settle()); }

private Q_SLOTS:
    // Installed once for the whole run. Checks that compare with Messages::text read the same
    // table as the widgets, so they hold no copy of the wording.
    void initTestCase() { ProgramAssets::installTexts(); }

    void cleanup() {
        // groupCardLines never calls start, so there may be no fixture to settle. Where there is
        // one, its running requests have to end before it is destroyed below.
        if (_wiring) {
            settle();
            QVERIFY(_wiring->settle());
        }
        // The routes and the application's style sheet are shared by the whole process and do not
        // go with the fixture. Left in place, a theme set by one test would also style the widgets
        // of the next.
        RouteHelper::clearRoutes();
        qApp->setStyleSheet(QString());
        // Screens and sheets are locals of their tests and are gone by now, so none of them
        // outlives the controllers it refers to.
        _wiring.reset();
    }

    // The ids given at start stay marked and are returned first, in order, also one whose add-on
    // the picker does not list; a tap toggles an id at the end of the order.
    void thePickerReturnsItsIdsInOrder() {
        start(QStringLiteral("vendor"), true);
        AddonScreen screen(AddonSelecao::complementos, {12, 40}, addonGroupScreenDeps());
        screen.resize(800, 700);
        screen.show();
        QTRY_VERIFY(addons().addonList().has_value());
        // The controller can hold its list before the change signal has reached the screen, so the
        // cards are read only once everything has settled.
        settle();
        // Catupiry is left out because it is inactive, although its id 40 is among the marked
        // ones. The active add-on without id does get a card.
        QCOMPARE(titlesOf(screen), QStringList({"Bacon", "Queijo extra", "Sem id"}));
        QVERIFY(isChecked(cardTitled(screen, "Bacon")));
        QVERIFY(!isChecked(cardTitled(screen, "Queijo extra")));
        // The picker does not create the grid toggle and the tabs at all, so the search has to
        // give null and not a hidden widget.
        QVERIFY(!screen.findChild<QWidget*>(QStringLiteral("addonListGridToggle")));
        QVERIFY(!screen.findChild<QWidget*>(QStringLiteral("addonsTab")));
        auto* concluir = screen.findChild<CustomButtonWidget*>(QStringLiteral("concluirButton"));
        // The label counts marked ids and not visible check marks: 12 and 40 make two, though only
        // 12 has a card.
        QCOMPARE(concluir->label(), QStringLiteral("Concluir (2)"));

        // The marks start as {12, 40}. This tap makes them {12, 40, 13}, unmarking Bacon leaves
        // {40, 13}, and marking it again puts it last: {40, 13, 12}. The tap on the add-on without
        // id changes nothing, so the label ends at 3.
        tap(cardTitled(screen, "Queijo extra"));
        QVERIFY(isChecked(cardTitled(screen, "Queijo extra")));
        tap(cardTitled(screen, "Bacon"));
        QVERIFY(!isChecked(cardTitled(screen, "Bacon")));
        // An add-on without id cannot be marked.
        tap(cardTitled(screen, "Sem id"));
        QVERIFY(!isChecked(cardTitled(screen, "Sem id")));
        tap(cardTitled(screen, "Bacon"));
        QCOMPARE(concluir->label(), QStringLiteral("Concluir (3)"));

        QTest::mouseClick(concluir, Qt::LeftButton);
        const FakeNavigator::Call last = _wiring->navigator().calls.last();
        QCOMPARE(last.method, QStringLiteral("back"));
        // The ids travel as the argument of back, in a QVariant that holds a QList<qint64>. This
        // is the same type that the selector test below puts into nextResult, so both ends have to
        // keep to it.
        QCOMPARE(last.argument.value<QList<qint64>>(), QList<qint64>({40, 13, 12}));
    }

    // Opening the picker and confirming at once must not lose an id, not even 40, which has no
    // card to show that it is marked.
    void confirmingWithoutChangesReturnsTheGivenIds() {
        start(QStringLiteral("vendor"), true);
        AddonScreen screen(AddonSelecao::complementos, {12, 40}, addonGroupScreenDeps());
        // The screen is never shown in this test, so the load has to begin with its construction
        // and cannot wait for the show event.
        QTRY_VERIFY(addons().addonList().has_value());
        auto* concluir = screen.findChild<CustomButtonWidget*>(QStringLiteral("concluirButton"));
        QTest::mouseClick(concluir, Qt::LeftButton);
        QCOMPARE(_wiring->navigator().calls.last().argument.value<QList<qint64>>(),
                 QList<qint64>({12, 40}));

        // With nothing marked the label drops the count altogether and does not read "(0)".
        AddonScreen empty(AddonSelecao::complementos, {}, addonGroupScreenDeps());
        QCOMPARE(empty.findChild<CustomButtonWidget*>(QStringLiteral("concluirButton"))->label(),
                 QStringLiteral("Concluir"));
    }

    // The selector of the group form pushes the picker and reads back what it closes with.
    void theSelectorPushesThePickerAndReadsItsAnswer() {
        start(QStringLiteral("vendor"), true);
        // nextResult stands for the value the pushed page closes with, so it has to be set before
        // the push. The order 13, 12 differs from the sorted one, which shows that the selector
        // passes the ids on as they come.
        _wiring->navigator().nextResult = QVariant::fromValue(QList<qint64>{13, 12});
        const std::optional<QList<qint64>> chosen =
            awaitTask(abrirSeletorDeAddons(AddonSelecao::complementos, {12}));
        QCOMPARE(chosen, std::optional<QList<qint64>>(QList<qint64>{13, 12}));
        // A page closed without confirming leaves an empty QVariant. The answer then has to be no
        // value, and neither an empty list nor the given {12}, so the caller can tell giving up
        // from clearing every mark.
        _wiring->navigator().nextResult = QVariant();
        QCOMPARE(awaitTask(abrirSeletorDeAddons(AddonSelecao::complementos, {12})),
                 std::optional<QList<qint64>>());
    }

    // Marked ids that are not candidates (40 is inactive) stay marked through both presses.
    void theMarkAllBarMarksAndClearsTheActiveAddons() {
        start(QStringLiteral("vendor"), true);
        AddonScreen screen(AddonSelecao::complementos, {40}, addonGroupScreenDeps());
        screen.show();
        QTRY_VERIFY(addons().addonList().has_value());
        settle();
        auto* bar = screen.findChild<QPushButton*>(QStringLiteral("markAllButton"));
        QVERIFY(bar->isVisible());
        QCOMPARE(bar->text(), QStringLiteral("Selecionar todos"));
        QTest::mouseClick(bar, Qt::LeftButton);
        // The ids already marked keep their place and the candidates follow in list order, so 40
        // comes first. The add-on without id is active too, but it has nothing to add.
        QCOMPARE(screen.marcados(), QList<qint64>({40, 12, 13}));
        QCOMPARE(bar->text(), QStringLiteral("Limpar seleção"));
        QTest::mouseClick(bar, Qt::LeftButton);
        QCOMPARE(screen.marcados(), QList<qint64>({40}));
        // The label looks at the candidates alone: 40 is still marked, yet with 12 and 13 gone the
        // bar offers to mark again.
        QCOMPARE(bar->text(), QStringLiteral("Selecionar todos"));
    }

    void withoutAnActiveAddonTheMarkAllBarIsAbsent() {
        start(QStringLiteral("vendor"), true);
        // Takes the place of the list scripted in start, and has to do so before the screen is
        // built, because building it begins the load. The server's list is not empty here, but its
        // one add-on is inactive, so the picker has no candidate.
        backend().respond(
            "GET", addonsPath,
            ScriptedResponse::json(200, Json::parse("[{\"id\": 40, \"status\": 0}]")));
        AddonScreen screen(AddonSelecao::complementos, {}, addonGroupScreenDeps());
        screen.show();
        QTRY_VERIFY(addons().addonList().has_value());
        settle();
        // In the add-on picker the button exists and is only hidden, while the group picker does
        // not create it. The screen must have been shown for this check to mean anything, since a
        // child of a hidden window is never visible.
        QVERIFY(!screen.findChild<QPushButton*>(QStringLiteral("markAllButton"))->isVisible());
        QCOMPARE(screen.findChild<QLabel*>(QStringLiteral("addonEmptyText"))->text(),
                 Messages::text(QStringLiteral("no_addon_found")));
    }

    // The groups are offered in the server's order with none filtered out, even Livre, which has
    // no add-ons. Marks follow the same rule as for add-ons: {2} and a tap on group 3 give {2, 3}.
    void theGroupPickerListsEveryGroup() {
        start(QStringLiteral("vendor"), true);
        AddonScreen screen(AddonSelecao::grupos, {2}, addonGroupScreenDeps());
        screen.show();
        QTRY_VERIFY(groups().addonGroupList().has_value());
        settle();
        QCOMPARE(titlesOf(screen), QStringList({"Molhos", "Bordas", "Livre"}));
        QVERIFY(isChecked(cardTitled(screen, "Bordas")));
        QVERIFY(!screen.findChild<QPushButton*>(QStringLiteral("markAllButton")));
        tap(cardTitled(screen, "Livre"));
        QTest::mouseClick(screen.findChild<CustomButtonWidget*>(QStringLiteral("concluirButton")),
                          Qt::LeftButton);
        QCOMPARE(_wiring->navigator().calls.last().argument.value<QList<qint64>>(),
                 QList<qint64>({2, 3}));
    }

    void theListShowsBothTabs() {
        start(QStringLiteral("vendor"), true);
        // The theme is applied before the screen is built, so the screen is styled from its first
        // paint on and the captures match their names.
        TestTheme::applyStored(_wiring->store(), false);
        AddonScreen screen(std::nullopt, {}, addonGroupScreenDeps());
        screen.resize(900, 700);
        screen.show();
        // Before the first answer the tab waits on its progress indicator.
        QVERIFY(screen.findChild<QWidget*>(QStringLiteral("addonProgress")));
        // Both lists are awaited here because the second half of the test reads the groups without
        // waiting again.
        QTRY_VERIFY(addons().addonList().has_value() && groups().addonGroupList().has_value());
        settle();
        // Unlike the picker, the list also shows the inactive Catupiry.
        QCOMPARE(titlesOf(screen), QStringList({"Bacon", "Catupiry", "Queijo extra", "Sem id"}));
        const auto subtitle = [&](const QString& title) {
            return cardTitled(screen, title).shows().subtitle.value_or(QString());
        };
        // The expected text goes through PriceConverter, so this test does not fix the currency
        // format. A price of 0 and an absent price both have to read as free.
        QCOMPARE(subtitle("Bacon"), PriceConverter::convertPrice(3.5));
        QCOMPARE(subtitle("Queijo extra"), QStringLiteral("Grátis"));
        QCOMPARE(subtitle("Sem id"), QStringLiteral("Grátis"));
        auto* floating = screen.findChild<QPushButton*>(QStringLiteral("addonFloatingButton"));
        QCOMPARE(floating->text(), QString(QChar(0xE54E)));
        QVERIFY(Screenshot::save(screen, QStringLiteral("addons_tab_addons_light")));

        QTest::mouseClick(screen.findChild<QPushButton*>(QStringLiteral("addonGroupsTab")),
                          Qt::LeftButton);
        QCOMPARE(screen.currentTab(), 1);
        // The button's text is a single character that changes with the tab, so comparing it shows
        // that the same button now follows the groups tab.
        QCOMPARE(floating->text(), QString(QChar(0xE2C8)));
        QCOMPARE(titlesOf(screen), QStringList({"Molhos", "Bordas", "Livre"}));
        // Molhos has add-ons [12, 13], category [7], min 0 and max 3, which gives the counts 2 and
        // 1 and the upper limit. Livre has neither list and max 0, so both counts are 0 and the
        // limit part falls away.
        QCOMPARE(subtitle("Molhos"), QStringLiteral("2 complementos · 1 subcategorias · até 3"));
        QCOMPARE(subtitle("Livre"), QStringLiteral("0 complementos · 0 subcategorias"));
        QCOMPARE(cardTitled(screen, "Molhos").menuValues(), QStringList({"edit", "delete"}));
        QVERIFY(Screenshot::save(screen, QStringLiteral("addons_tab_groups_light")));
    }

    // The rows cover the last part of the line: it is absent with max 0, gives the max when the
    // group is optional, and gives the min when one is required. The nouns stay plural for a count
    // of one, as the first row shows.
    void groupCardLines_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("line");
        QTest::newRow("no max") << "{\"addon_ids\": [1], \"category_ids\": [2, 3], \"max\": 0}"
                                << "1 complementos · 2 subcategorias";
        QTest::newRow("optional with a max") << "{\"min\": 0, \"max\": 4}"
                                             << "0 complementos · 0 subcategorias · até 4";
        // A min sent as the text "2.5" does not count as a min, so the group reads as optional and
        // shows its max of 4 and not "min 2".
        QTest::newRow("min without value") << "{\"min\": \"2.5\", \"max\": 4}"
                                           << "0 complementos · 0 subcategorias · até 4";
        QTest::newRow("required") << "{\"min\": 2, \"max\": 4}"
                                  << "0 complementos · 0 subcategorias · min 2";
    }
    // Runs from JSON through fromJson to the finished line without a fixture, so the parsing of
    // odd values is checked together with the wording.
    void groupCardLines() {
        QFETCH(QString, json);
        QFETCH(QString, line);
        QCOMPARE(resumoDe(AddonGroup::fromJson(Json::parse(json.toStdString()))), line);
    }

    // 899 and 900 are the two sides of one step, where a single pixel takes the grid from 3
    // columns to 5. 499 lies in the range with 2 columns.
    void theGridColumnsFollowTheWindow_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("499") << 499 << 2;
        QTest::newRow("899") << 899 << 3;
        QTest::newRow("900") << 900 << 5;
    }
    void theGridColumnsFollowTheWindow() {
        QFETCH(int, width);
        QFETCH(int, columns);
        start(QStringLiteral("vendor"), true);
        AddonScreen screen(std::nullopt, {}, addonGroupScreenDeps());
        screen.resize(width, 700);
        screen.show();
        QTRY_VERIFY(addons().addonList().has_value());
        settle();
        auto* toggle = screen.findChild<ListGridToggle*>(QStringLiteral("addonListGridToggle"));
        QTest::mouseClick(toggle->gridButton(), Qt::LeftButton);
        QVERIFY(screen.isGrid());
        EntityGridView* grid = nullptr;
        // More than one view can carry this name, so the one on display is picked out. isVisibleTo
        // asks whether the view would be seen when the screen is, whatever the state of the screen
        // itself.
        for (EntityGridView* cards : screen.findChildren<EntityGridView*>(QStringLiteral("addonCards")))
            if (cards->isVisibleTo(&screen)) grid = cards;
        QVERIFY(grid);
        QCOMPARE(grid->columns(), columns);
        // One capture is enough for the three rows, so it is taken at the widest.
        if (width == 900)
            QVERIFY(Screenshot::save(screen, QStringLiteral("addons_tab_addons_grid_light")));
    }

    // Deleting puts the progress dialog up at once; on success the controller closes it, on
    // failure the screen does and the add-on stays.
    void deletingShowsTheProgressAndTakesItDown_data() {
        // The deleted column stands for two effects at once: a back call on the navigator and a
        // second load of the add-ons.
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("accepted") << 200 << true;
        QTest::newRow("created counts too") << 201 << true;
        QTest::newRow("refused") << 422 << false;
    }
    void deletingShowsTheProgressAndTakesItDown() {
        QFETCH(int, status);
        QFETCH(bool, deleted);
        start(QStringLiteral("vendor"), true);
        backend().respond("POST", addonDeletePath,
                          ScriptedResponse::json(status, Json{{"message", "ok"}}));
        AddonScreen screen(std::nullopt, {}, addonGroupScreenDeps());
        screen.show();
        QTRY_VERIFY(addons().addonList().has_value());
        settle();
        FakeNavigator& nav = _wiring->navigator();
        // Drops what was recorded so far, so that the first call read below is the one the delete
        // makes.
        nav.clear();
        QVERIFY(cardTitled(screen, "Bacon").choose(QStringLiteral("delete")));
        // There is no wait between choosing and this check, so the dialog has to go up within the
        // same call, ahead of the request's answer.
        QCOMPARE(nav.calls.first().method, QStringLiteral("showView"));
        QCOMPARE(nav.calls.first().argument.toInt(), int(ViewKind::dialog));
        QTRY_COMPARE(backend().requestCount(addonDeletePath), 1);
        // The add-on to delete is named in the query and not in the body, here with Bacon's id 12.
        QCOMPARE(backend().requestsTo(addonDeletePath).first().query, QStringLiteral("id=12"));
        settle();
        QStringList methods;
        for (const FakeNavigator::Call& c : nav.calls) methods.append(c.method);
        // On a refusal the dialog has to come down by some way other than back, so the list of
        // methods must not contain it.
        QCOMPARE(methods.contains(QStringLiteral("back")), deleted);
        // The screen's own load makes one request. A successful delete adds the reload, which
        // makes two, and a refused one leaves the count at one.
        QCOMPARE(backend().requestCount(addonsPath), deleted ? 2 : 1);
    }

    // The owner's right follows the food section, and the employee's right follows the addon
    // module. The employee rows set the food section to the opposite of the expected result, so a
    // screen that asked the wrong source would fail on them.
    void withoutTheRightEveryChangeIsRefused_data() {
        QTest::addColumn<QString>("userType");
        QTest::addColumn<bool>("foodSection");
        QTest::addColumn<QStringList>("modules");
        QTest::addColumn<bool>("canEdit");
        QTest::newRow("owner, food section on") << "vendor" << true << QStringList{} << true;
        QTest::newRow("owner, food section off") << "vendor" << false << QStringList{} << false;
        QTest::newRow("employee with addon")
            << "vendor_employee" << false << QStringList{"addon"} << true;
        QTest::newRow("employee without it")
            << "vendor_employee" << true << QStringList{"food"} << false;
    }
    void withoutTheRightEveryChangeIsRefused() {
        QFETCH(QString, userType);
        QFETCH(bool, foodSection);
        QFETCH(QStringList, modules);
        QFETCH(bool, canEdit);
        start(userType, foodSection, modules);
        AddonScreen screen(std::nullopt, {}, addonGroupScreenDeps());
        screen.show();
        QTRY_VERIFY(addons().addonList().has_value());
        settle();
        // The badge exists exactly when editing is not allowed, so finding none has to equal
        // canEdit.
        QCOMPARE(screen.findChild<QWidget*>(QStringLiteral("viewOnlyBadge")) == nullptr, canEdit);
        FakeNavigator& nav = _wiring->navigator();
        nav.clear();
        _wiring->snackbars().clear();
        // Three changes are tried in a row: add, edit and delete. The card menu still offers its
        // entries to a user without the right, so choose succeeds in both cases and the refusal
        // comes afterwards.
        QTest::mouseClick(screen.findChild<QPushButton*>(QStringLiteral("addonFloatingButton")),
                          Qt::LeftButton);
        QVERIFY(cardTitled(screen, "Bacon").choose(QStringLiteral("edit")));
        QVERIFY(cardTitled(screen, "Bacon").choose(QStringLiteral("delete")));
        if (canEdit) {
            // The calls keep the order of the clicks: a sheet for the new add-on, a sheet for the
            // edited one and the progress dialog of the delete. The delete has no scripted answer
            // here, since only its sending is counted.
            QCOMPARE(nav.calls.size(), 3);
            QCOMPARE(nav.calls.at(0).argument.toInt(), int(ViewKind::bottomSheet));
            QCOMPARE(nav.calls.at(1).argument.toInt(), int(ViewKind::bottomSheet));
            QCOMPARE(nav.calls.at(2).argument.toInt(), int(ViewKind::dialog));
            QTRY_COMPARE(backend().requestCount(addonDeletePath), 1);
        } else {
            // Each refused action leaves one error snackbar, three in all, and gets as far as
            // neither the navigator nor the backend.
            QVERIFY(nav.calls.isEmpty());
            QCOMPARE(_wiring->snackbars().custom.size(), 3);
            for (const auto& s : _wiring->snackbars().custom) {
                QCOMPARE(s.message,
                         Messages::text(QStringLiteral("this_feature_is_blocked_by_admin")));
                QVERIFY(s.isError);
            }
            QCOMPARE(backend().requestCount(addonDeletePath), 0);
        }
    }

    void theRouteOpensTheListAndThePickerFactoryIsRegistered() {
        start(QStringLiteral("vendor"), true);
        const PageBuilder* builder = RouteHelper::builderFor(RouteHelper::addons);
        QVERIFY(builder);
        // The builder hands over a page without a parent, so the test has to own it. Called with
        // no arguments, it gives the list on its first tab and not a picker.
        std::unique_ptr<QWidget> page((*builder)({}, {}));
        auto* screen = qobject_cast<AddonScreen*>(page.get());
        QVERIFY(screen && !screen->isPicker());
        QCOMPARE(screen->currentTab(), 0);
        // tryFind gives a pointer, so a factory that was never registered shows up as a failed
        // check.
        auto* factory = Get::tryFind<AddonScreenFactory>();
        QVERIFY(factory);
        // addonScreen returns a function that builds the page and not the page itself, which is
        // why its result is called at once.
        std::unique_ptr<QWidget> picker(factory->addonScreen(AddonSelecao::grupos, {3})());
        auto* pickerScreen = qobject_cast<AddonScreen*>(picker.get());
        QVERIFY(pickerScreen && pickerScreen->isPicker());
        // The group picker reports tab 1, the index that the groups also have in the list.
        QCOMPARE(pickerScreen->currentTab(), 1);
        QCOMPARE(pickerScreen->marcados(), QList<qint64>({3}));
        // Both pages are destroyed when this test returns, so the loads they began are brought to
        // an end first.
        settle();
    }

    void screenshots_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void screenshots() {
        QFETCH(bool, dark);
        // An owner with the food section off may only look, so the list captures show the state
        // without the right to edit.
        start(QStringLiteral("vendor"), false);
        TestTheme::applyStored(_wiring->store(), dark);
        const QString mode = dark ? QStringLiteral("dark") : QStringLiteral("light");
        {
            // The block ends the first screen before the picker is built.
            AddonScreen screen(std::nullopt, {}, addonGroupScreenDeps());
            screen.resize(900, 650);
            screen.show();
            QTRY_VERIFY(addons().addonList().has_value() && groups().addonGroupList().has_value());
            settle();
            // The add-ons tab is captured here in dark only; its light capture comes from
            // theListShowsBothTabs, with the right to edit.
            if (dark)
                QVERIFY(
                    Screenshot::save(screen, QStringLiteral("addons_tab_addons_view_only_dark")));
            screen.setCurrentTab(1);
            // The tab was changed by a call and not by a click, so the queued events are run once
            // to bring the new tab up to date before it is captured.
            EventLoop::runQueued();
            QVERIFY(Screenshot::save(screen, "addons_tab_groups_view_only_" + mode));
        }
        // The controllers hold both lists from the first screen, so settling is enough here and no
        // list has to be awaited.
        AddonScreen picker(AddonSelecao::complementos, {12, 40}, addonGroupScreenDeps());
        picker.resize(700, 650);
        picker.show();
        settle();
        QVERIFY(Screenshot::save(picker, "addons_picker_" + mode));
    }

    // The sheet: with two languages and only the main name typed, both translations carry it; a
    // limited stock of "0" is sent as 0; the price typed as digits reads as cents.
    void theSheetSendsTheAddonAsTyped() {
        start(QStringLiteral("vendor"), true);
        // The sheet is not handed its languages, so they have to be in the registry before it is
        // built. The alias makes a lookup of ServerConfig end at this controller.
        auto& splash = Get::putNew<SplashController>(nullptr);
        ConfigModel config;
        Language pt;
        pt.key = QStringLiteral("pt-BR");
        pt.value = QStringLiteral("Português");
        Language en;
        en.key = QStringLiteral("en");
        en.value = QStringLiteral("English");
        config.language = QList<Language>{pt, en};
        splash.setConfigModel(config);
        Get::alias<ServerConfig, SplashController>();
        backend().respond("POST", addonStorePath,
                          ScriptedResponse::json(200, Json{{"message", "ok"}}));
        StockTypeChoice& restaurant = Get::find<StockTypeChoice>();
        // Set to a value other than 0 on purpose: the check for 0 below then proves that opening
        // the sheet for a new add-on resets the shared choice.
        restaurant.setStockTypeIndex(2, false);

        TestTheme::applyStored(_wiring->store(), false);
        AddAddonBottomSheetWidget sheet(std::nullopt, addons(), restaurant);
        sheet.resize(700, 520);
        sheet.show();
        // A new add-on opens unlimited, with an empty, read-only quantity.
        QCOMPARE(restaurant.stockTypeIndex(), 0);
        auto* quantity =
            sheet.findChild<CustomTextFieldWidget*>(QStringLiteral("addonQuantityInput"));
        QVERIFY(quantity->editor()->lineEdit()->isReadOnly());
        QCOMPARE(quantity->editor()->lineEdit()->placeholderText(), QStringLiteral("Ilimitado"));
        // Tabs and name inputs are numbered from 0 in the order of the configured languages, so 1
        // is English and 0 is the main language.
        auto* tab1 = sheet.findChild<QPushButton*>(QStringLiteral("addonLanguageTab1"));
        QCOMPARE(tab1->text(), QStringLiteral("English"));
        QCOMPARE(sheet.findChild<CustomButtonWidget*>(QStringLiteral("addonSubmitButton"))->label(),
                 QStringLiteral("Enviar"));

        auto* name = sheet.findChild<CustomTextFieldWidget*>(QStringLiteral("addonNameInput0"));
        QTest::keyClicks(name->editor()->lineEdit(), QStringLiteral("Bacon crocante"));
        auto* price = sheet.findChild<CustomTextFieldWidget*>(QStringLiteral("addonPriceInput"));
        QTest::keyClicks(price->editor()->lineEdit(), QStringLiteral("123456"));
        // The digits fill up from the cents, so 123456 shows as 1.234,56. The body below carries
        // the number 1234.56, which means the grouping is undone before sending.
        QCOMPARE(price->text(), QStringLiteral("1.234,56"));

        // Entry 1 is the limited stock. Picking it has to reach the shared choice and also open
        // the quantity for typing.
        sheet.findChild<CustomDropdownWidget*>(QStringLiteral("addonStockTypeDropdown"))->pick(1);
        QCOMPARE(restaurant.stockTypeIndex(), 1);
        QVERIFY(!quantity->editor()->lineEdit()->isReadOnly());
        QCOMPARE(quantity->editor()->lineEdit()->placeholderText(),
                 Messages::text(QStringLiteral("addon_stock")));
        QTest::mouseClick(tab1, Qt::LeftButton);
        QCOMPARE(sheet.currentLanguage(), 1);
        QVERIFY(Screenshot::save(sheet, QStringLiteral("addon_sheet_new_light")));

        // An empty quantity of a counted stock stops the save.
        _wiring->snackbars().clear();
        sheet.submit();
        QTRY_COMPARE(_wiring->snackbars().custom.size(), 1);
        QCOMPARE(_wiring->snackbars().custom.first().message,
                 Messages::text(QStringLiteral("enter_the_addon_stock")));
        QCOMPARE(backend().requestCount(addonStorePath), 0);

        // "0" is an amount and not an empty field: it passes the check that stopped the first
        // submit and goes out as the number 0, not as null.
        QTest::keyClicks(quantity->editor()->lineEdit(), QStringLiteral("0"));
        sheet.submit();
        QTRY_COMPARE(backend().requestCount(addonStorePath), 1);
        // Compares the raw text, so the order of the keys and the nulls of an add-on without id
        // and status are fixed too. The English name was never typed and takes the main one.
        QCOMPARE(QString::fromUtf8(backend().requestsTo(addonStorePath).first().body),
                 QStringLiteral("{\"id\":null,\"name\":\"Bacon crocante\",\"price\":1234.56,"
                                "\"status\":null,\"translations\":["
                                "{\"id\":null,\"locale\":\"pt-BR\",\"key\":\"name\","
                                "\"value\":\"Bacon crocante\"},"
                                "{\"id\":null,\"locale\":\"en\",\"key\":\"name\","
                                "\"value\":\"Bacon crocante\"}],"
                                "\"addon_stock\":0,\"stock_type\":\"limited\"}"));
        // An accepted save closes the sheet, and does so exactly once.
        QTRY_COMPARE(_wiring->navigator().routesOf(QStringLiteral("back")).size(), 1);
    }

    // Editing a limited add-on and switching it to unlimited empties the quantity and sends no
    // stock; the edited add-on's translation fills its language's input.
    void theSheetEditsAnAddon() {
        start(QStringLiteral("vendor"), true);
        auto& splash = Get::putNew<SplashController>(nullptr);
        ConfigModel config;
        Language pt;
        pt.key = QStringLiteral("pt-BR");
        pt.value = QStringLiteral("Português");
        Language en;
        en.key = QStringLiteral("en");
        en.value = QStringLiteral("English");
        config.language = QList<Language>{pt, en};
        splash.setConfigModel(config);
        Get::alias<ServerConfig, SplashController>();
        const QString updatePath = QStringLiteral("/api/v1/vendor/addon/update");
        backend().respond("PUT", updatePath, ScriptedResponse::json(200, Json{{"message", "ok"}}));
        StockTypeChoice& restaurant = Get::find<StockTypeChoice>();
        // Only the English translation is present, so the input of the main language has none to
        // draw on. The price 12.5 has to open as "12,50", with both decimals filled in.
        const AddOns edited = AddOns::fromJson(Json::parse(
            "{\"id\": 12, \"name\": \"Bacon\", \"price\": 12.5, \"status\": 1,"
            " \"addon_stock\": 5, \"stock_type\": \"limited\", \"translations\":"
            " [{\"id\": 1, \"locale\": \"en\", \"key\": \"name\", \"value\": \"Crispy bacon\"}]}"));
        TestTheme::applyStored(_wiring->store(), true);
        AddAddonBottomSheetWidget sheet(edited, addons(), restaurant);
        sheet.resize(700, 520);
        sheet.show();
        auto* quantity =
            sheet.findChild<CustomTextFieldWidget*>(QStringLiteral("addonQuantityInput"));
        // The stock type "limited" selects entry 1, and the quantity opens with the stored 5.
        QCOMPARE(restaurant.stockTypeIndex(), 1);
        QCOMPARE(quantity->text(), QStringLiteral("5"));
        QCOMPARE(sheet.findChild<CustomTextFieldWidget*>(QStringLiteral("addonPriceInput"))->text(),
                 QStringLiteral("12,50"));
        QCOMPARE(sheet.findChild<CustomTextFieldWidget*>(QStringLiteral("addonNameInput1"))->text(),
                 QStringLiteral("Crispy bacon"));
        QCOMPARE(sheet.findChild<CustomButtonWidget*>(QStringLiteral("addonSubmitButton"))->label(),
                 QStringLiteral("Atualizar"));
        QVERIFY(Screenshot::save(sheet, QStringLiteral("addon_sheet_edit_dark")));

        // Back to unlimited: the 5 has to go at once, and the field becomes read-only again.
        sheet.findChild<CustomDropdownWidget*>(QStringLiteral("addonStockTypeDropdown"))->pick(0);
        QCOMPARE(quantity->text(), QString());
        QVERIFY(quantity->editor()->lineEdit()->isReadOnly());
        sheet.submit();
        QTRY_COMPARE(backend().requestCount(updatePath), 1);
        // Parsed this time, because only some of the fields matter here and not the exact text.
        const Json body = Json::parse(backend().requestsTo(updatePath).first().body.toStdString());
        QCOMPARE(body["id"].get<int>(), 12);
        // The key has to be sent with a null: body is const, and reading it with operator[] cannot
        // add a key that is not there.
        QVERIFY(body["addon_stock"].is_null());
        QCOMPARE(QString::fromStdString(body["stock_type"].get<std::string>()),
                 QStringLiteral("unlimited"));
        // Entry 1 is English, as in the configured order, and its stored text goes back unchanged.
        QCOMPARE(QString::fromStdString(body["translations"][1]["value"].get<std::string>()),
                 QStringLiteral("Crispy bacon"));
    }
};

}  // namespace AddonScreenTest

// Widgets need a full QApplication, which this macro creates. The moc file is included below
// because the class with Q_OBJECT is declared in this source file.
QTEST_MAIN(AddonScreenTest::TestAddonScreen)
#include "tst_addon_screen.moc"
