/*
 * Drives the category screens, the name dialog and the product checklist against a scripted
 * backend and a navigator that records calls instead of opening views. A case calls start() to
 * sign in, script the answers and register the features, then usually opens a screen by route,
 * through the factory or by its constructor. Input arrives as clicks, keys or direct calls, and
 * the outcome is read from the widgets, the painted rows, the recorded requests and the recorded
 * navigation. Answers of views that never open are put into the navigator's nextResult before the
 * action that asks for them. cleanup() takes the wiring down, so no state passes from one case to
 * the next through it.
 */
#include <QtTest>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QUrlQuery>

#include "common/controllers/theme_controller.h"
#include "common/widgets/application_theme.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/custom_button_widget.h"
#include "common/widgets/custom_ink_well_widget.h"
#include "common/widgets/entity_card_widget.h"
#include "common/widgets/list_grid_toggle.h"
#include "features/auth/auth_registration.h"
#include "features/category/category_registration.h"
#include "features/category/controllers/category_controller.h"
#include "features/category/domain/models/selecao_categoria.h"
#include "features/category/helpers/category_name_dialog_model.h"
#include "features/category/helpers/category_screen_factory.h"
#include "features/category/helpers/category_selector.h"
#include "features/category/screens/category_name_dialog_widget.h"
#include "features/category/screens/category_products_screen.h"
#include "features/category/screens/category_routes.h"
#include "features/category/screens/category_screen.h"
#include "features/category/widgets/category_product_rows.h"
#include "features/category/widgets/category_search_field.h"
#include "features/restaurant/controllers/restaurant_controller.h"
#include "features/restaurant/restaurant_registration.h"
#include "helper/get_di.h"
#include "helper/route_helper.h"
#include "support/catalogue_fixture.h"
#include "support/event_loop.h"
#include "support/manual_debounce_timer.h"
#include "support/program_assets.h"
#include "support/painted_cards.h"
#include "support/screenshot.h"
#include "support/task_runner.h"
#include "support/wiring_fixture.h"
#include "util/app_assets.h"
#include "util/app_constants.h"
#include "util/json.h"
#include "util/messages.h"
#include "util/preferences_store.h"

namespace CategoryScreensTest {

namespace {

// The paths below are built from this one when the program loads, so it has to stay above them; it
// ends in a slash, and the suffixes are added without one.
const QString base = QStringLiteral("/api/v1/vendor/category/");
const QString listPath = base + "list";
const QString treePath = base + "tree";
const QString reorderPath = base + "reorder";
const QString suggestPath = base + "suggest";
const QString productsPath = QStringLiteral("/api/v1/vendor/get-products-list");

// One category as the backend would send it. A parent of 0 marks the top level, and visibility is
// off unless asked for, so a case has to name what it wants shown to customers.
Json category(qint64 id, const char* name, qint64 parent = 0, bool visible = false) {
    return Json{{"id", id},
                {"name", name},
                {"image", "cat.png"},
                {"parent_id", parent},
                {"visivel_no_app_cliente", visible}};
}

// Three categories, of which 2 is the one not visible to customers; the shop front tooltips and
// the count in the search placeholder are checked against this mix.
Json topLevel() {
    return Json::array(
        {category(1, "Pizzas", 0, true), category(2, "Bebidas"), category(3, "Lanches", 0, true)});
}

// Three main categories and three sub-categories, six entries once flattened. Pizzas and Bebidas
// have children and Lanches has no "childes" key at all, so both shapes are read.
Json tree() {
    return Json::parse(
        "[{\"id\": 1, \"name\": \"Pizzas\", \"childes\": [{\"id\": 11, \"name\": \"Tradicionais\","
        " \"parent_id\": 1}, {\"id\": 12, \"name\": \"Especiais\", \"parent_id\": 1}]},"
        " {\"id\": 2, \"name\": \"Bebidas\", \"childes\": [{\"id\": 21, \"name\": \"Sucos\","
        " \"parent_id\": 2}]}, {\"id\": 3, \"name\": \"Lanches\"}]");
}

// The entries run from the main category down to the sub-category, and their place in the list
// becomes the position, counted from 1. {"1", "11"} gives id "1" at position 1 and id "11" at
// position 2. The ids are sent as text, unlike the product's own id.
Json productJson(qint64 id, const char* name, QStringList entries) {
    Json ids = Json::array();
    int position = 1;
    for (const QString& e : entries)
        ids.push_back({{"id", e.toStdString()}, {"position", position++}});
    return Json{{"id", id}, {"name", name}, {"price", 10.0}, {"status", 1}, {"category_ids", ids}};
}

// The products cover the kinds of membership: 1 to 3 sit in a sub-category, 4 has no category, and
// 5 sits directly in a main one. Category 1 therefore starts with two products, which the chip
// counts and the save body in the products cases rely on.
Json catalogue() {
    return Json::array({productJson(1, "Pizza Calabresa", {"1", "11"}),
                        productJson(2, "Pizza Doce", {"1", "12"}),
                        productJson(3, "Coca-Cola", {"2", "21"}), productJson(4, "Água", {}),
                        productJson(5, "Suco de Laranja", {"2"})});
}

CategoryModel modelOf(const Json& json) {
    return CategoryModel::fromJson(json);
}

// Keeps the factory of the view asked for instead of showing it, so a case can build the view
// (the recording navigator of the fixture never builds one).
class CapturingNavigator final : public NavigatorInterface {
public:
    // The pointer is borrowed: the factory variable of the case has to outlive this navigator.
    explicit CapturingNavigator(ViewFactory* out) : _out(out) {}
    QString currentRoute() const override { return {}; }
    void toNamed(const QString&, const QVariant&) override {}
    QCoro::Task<QVariant> toNamedForResult(QString, QVariant) override { co_return QVariant(); }
    void offNamed(const QString&, const QVariant&) override {}
    void offAllNamed(const QString&, const QVariant&) override {}
    void back(const QVariant&) override { ++backs; }
    // Finishes at once with an invalid QVariant, which the asking code takes as a view closed
    // without an answer. That code has thus already moved on when the case builds the view from
    // the kept factory, so what follows has to come from the buttons of the view itself.
    QCoro::Task<QVariant> showView(ViewKind, ViewFactory factory) override {
        *_out = factory;
        co_return QVariant();
    }
    bool closeView(const QWidget*, const QVariant&) override { return true; }
    int depth() const override { return 1; }

    // Counts the calls of back(), for dialogs that close themselves that way while this navigator
    // is lent.
    int backs = 0;

private:
    ViewFactory* _out;
};

// A tap on a card lands on its ink well, as a click on it would.
void tapCard(const PaintedCard& card) {
    // A failed check in a helper marks the case as failed but returns from the helper alone; the
    // case itself runs on to its next check.
    QVERIFY(card);
    QVERIFY(card.click());
}

// A click on the box itself: the row is wider than the box and its label.
void tick(QCheckBox* box) {
    QVERIFY(box);
    // Eight pixels from the left edge at half height falls on the indicator. The centre of a wide
    // row may lie past the label, where a check box takes no click.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
}

// Looks through the whole tree below the root and answers null when the name or the type does not
// match, so it is used directly where an earlier check or the fixture guarantees the widget.
template <class T>
T* child(QWidget& root, const QString& name) {
    return root.findChild<T*>(name);
}

// A painted row of the category's product checklist, reached as its tick box once was.
struct ProductTick final {
    // The screen is borrowed and the row is a position, not a product. After anything that may
    // reorder or filter the rows, the tick has to be fetched again with tickOf().
    const CategoryProductsScreen* screen = nullptr;
    int row = -1;

    // A negative row means the product is not listed. The other members do not check for this, so
    // a case waits for this to become true before it reads or clicks.
    explicit operator bool() const { return row >= 0; }
    // Read from the row model, so it tells what the screen holds for the product without depending
    // on a repaint.
    bool isChecked() const { return screen->rows().row(row).ticked; }
    QString subtitle() const { return screen->rows().row(row).subtitle; }
    // A click on the row's tick box, as the user gives it; false when the box is not there.
    bool click() const {
        // The row is scrolled into view before its box is measured, because the click goes to
        // viewport coordinates and a row outside the visible part could not be hit.
        EntityGridView* list = screen->list();
        list->scrollToRow(row);
        const QRect box = list->actionRect(row, CategoryProductRowDelegate::tickAction);
        if (box.isEmpty()) return false;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, box.center());
        return true;
    }
};

// Looks the row up on each call. Cases therefore call it again inside QTRY_VERIFY and after every
// click instead of keeping the result.
ProductTick tickOf(const CategoryProductsScreen& screen, qint64 productId) {
    return {&screen, screen.rows().rowOf(productId)};
}

}  // namespace

// Each case starts its own wiring, so requests, navigation and snackbars are counted from zero.
// The screens are locals of the case and are gone before cleanup() releases the services they use.
class TestCategoryScreens : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;
    // Points into _wiring and owns nothing; it is valid from start() until cleanup().
    BackendDouble* _backend = nullptr;

    // Looked up on each call, since the registered instance belongs to the current case; it cannot
    // be used before start().
    CategoryController& controller() { return Get::find<CategoryController>(); }
    FakeNavigator& navigator() { return _wiring->navigator(); }

    // Prepares one case in a fixed order: the stored modules come before the sign-in, and the
    // answers are scripted before the features are registered, so nothing registered here can send
    // a request that has no answer yet. Without arguments the user is an owner with full rights;
    // "vendor_employee" with a module list gives a restricted one.
    void start(const QString& userType = QStringLiteral("vendor"),
               const QString& modules = QString()) {
        _wiring = std::make_unique<WiringFixture>();
        QVERIFY(_wiring->ready());
        // Null means that no module list is stored at all. An empty but non-null string would
        // still be written, so the two are different set-ups.
        if (!modules.isNull())
            _wiring->store().setString(AppConstants::employeeModulesKey, modules);
        _wiring->signIn(QStringLiteral("token-da-maria"), userType);
        _backend = &_wiring->backend();
        _backend->respond("GET", listPath, ScriptedResponse::json(200, topLevel()));
        _backend->respond("GET", treePath, ScriptedResponse::json(200, tree()));
        // Children are made up from the parent's id: for "childes/2" the answer is 21 "Primeira"
        // and 22 "Segunda". Parent 7 is reserved for an empty level.
        _backend->onPrefix("GET", base + "childes/", [](const RecordedRequest& r) {
            // The id is the last segment of the path, after the final slash.
            const qint64 parent = r.path.section('/', -1).toLongLong();
            if (parent == 7) return ScriptedResponse::json(200, Json::array());
            return ScriptedResponse::json(
                200, Json::array({category(parent * 10 + 1, "Primeira", parent),
                                  category(parent * 10 + 2, "Segunda", parent)}));
        });
        // Copied into the handler below, which is called long after start() has returned.
        const Json products = catalogue();
        // Answers page by page from the offset and limit of the request, so the number of requests
        // for one full load depends on the page size the caller picks. Cases compare these counts
        // with an earlier one instead of a fixed number.
        _backend->on("GET", productsPath, [products](const RecordedRequest& r) {
            const QUrlQuery q(r.query);
            return ScriptedResponse::json(
                200, CatalogueFixture::page(products, q.queryItemValue("offset").toInt(),
                                            q.queryItemValue("limit").toInt(), "all"));
        });
        registerAuth();
        registerRestaurant();
        registerCategory();
        registerCategoryRoutes();
    }

    // Takes the same way as real navigation: the route is parsed, its builder is looked up by path
    // and called with the parameters. The answer is null when the path has no builder or the
    // builder makes no screen. The caller owns the widget, which has no parent.
    std::unique_ptr<QWidget> routeScreen(const QString& route) {
        const RouteMatch match = RouteHelper::parse(route);
        const PageBuilder* builder = RouteHelper::builderFor(match.path);
        if (!builder) return nullptr;
        std::unique_ptr<QWidget> screen((*builder)(match.params, QVariant()));
        if (screen) {
            // One fixed size keeps layouts and screenshots comparable, and the screen has to be
            // shown because isVisible() is false for the children of a hidden window.
            screen->resize(900, 640);
            screen->show();
        }
        return screen;
    }

    // For screens that need arguments such as the picker or checklist mode. It goes through the
    // registered factory, so the wiring of the dependencies is exercised too; null if the factory
    // makes another type of widget.
    std::unique_ptr<CategoryScreen> factoryScreen(CategoryScreenArgs args) {
        const ViewFactory factory = Get::find<CategoryScreenFactory>().categoryScreen(args);
        auto* screen = qobject_cast<CategoryScreen*>(factory());
        if (screen) {
            screen->resize(900, 640);
            screen->show();
        }
        return std::unique_ptr<CategoryScreen>(screen);
    }

    // A shown control of that name, or a shown card of that key.
    static bool shown(QWidget& root, const QString& name) {
        // The widget is tried first. Cards are painted by a list and have no widget of their own,
        // so findChild() cannot see them and paintedCard() has to look for the key.
        QWidget* w = root.findChild<QWidget*>(name);
        return (w && w->isVisible()) || paintedCard(root, name);
    }

    // A missing label and a hidden one both read as an empty text, so "no badge" is a single check
    // for the cases.
    static QString badgeTextOf(QWidget& screen) {
        auto* label = child<QLabel>(screen, "viewOnlyBadgeText");
        return label && label->isVisible() ? label->text() : QString();
    }

    // The request of one kind that the case made, after waiting for it.
    QList<RecordedRequest> waitFor(const QString& path, int count) {
        [&] { QVERIFY(_backend->waitForRequestsTo(path, count)); }();
        return _backend->requestsTo(path);
    }

    // Called before a check that something did not happen. A request that must not exist cannot be
    // waited for, so the fixture comes to rest first and the count is read afterwards.
    void settle() { QVERIFY(_wiring->settle()); }

    // The theme flag is written to the store before a new controller is made, because the store is
    // all the controller is given. Light is the default argument, so a shot after a dark one goes
    // back to light without further steps.
    void screenshot(QWidget& widget, const QString& name, bool dark = false) {
        _wiring->store().setBool(AppConstants::themeKey, dark);
        auto& theme = Get::putNew<ThemeController>(_wiring->store());
        applyApplicationTheme(theme.theme());
        // Applying the theme leaves work in the event queue; it is run before the picture is taken
        // so that the widgets are drawn in the new style.
        EventLoop::runQueued();
        QVERIFY(Screenshot::save(widget, name));
    }

private Q_SLOTS:
    // Runs once before the first case: the base directory for assets is set and the texts are
    // installed, on which the checks against Messages::text() and literal labels depend.
    void initTestCase() {
        AppAssets::setBaseDir(ProgramAssets::sourceDir());
        ProgramAssets::installTexts();
    }

    // Runs after each case, failed ones included, hence the check for a wiring that was never
    // made.
    void cleanup() {
        if (_wiring) {
            // Answers still held back are let go first, since work waiting for them could
            // otherwise not finish while the fixture settles.
            _backend->releaseHeld();
            settle();
        }
        // Cleared before the wiring goes, so the pointer does not outlive the backend it points
        // to.
        _backend = nullptr;
        _wiring.reset();
        // The style sheet belongs to the application, not to the wiring, and would otherwise carry
        // a case's theme into the next one.
        qApp->setStyleSheet(QString());
    }

    void theTopLevelShowsTheCardsWithTheirControlsAndSearches() {
        start();
        auto screen = routeScreen(RouteHelper::categories);
        QVERIFY(screen);
        // The cards appear once the list answer has come in, so the check is repeated until then.
        // Card 3 is the last of the fixture.
        QTRY_VERIFY(shown(*screen, "categoryCard_3"));
        QVERIFY(badgeTextOf(*screen).isEmpty());
        QVERIFY(shown(*screen, "reorderButton"));
        QVERIFY(shown(*screen, "createCategoryButton"));
        QCOMPARE(child<CustomButtonWidget>(*screen, "createCategoryButton")->label(),
                 QStringLiteral("Nova categoria"));
        auto* search = child<QLineEdit>(*screen, "searchInput");
        QCOMPARE(search->placeholderText(), QStringLiteral("Buscar categoria (3)..."));

        const PaintedCard pizzas = paintedCard(*screen, "categoryCard_1");
        // The order counts as well as the content: the extra entry comes ahead of edit and delete.
        QCOMPARE(pizzas.menuValues(), QStringList({"extra_0", "edit", "delete"}));
        QVERIFY(pizzas.shows().trailing);
        QCOMPARE(pizzas.shows().trailing->tooltip, QStringLiteral("Aparece pro cliente"));
        // Category 2 is the one the fixture sends as not visible.
        QCOMPARE(paintedCard(*screen, "categoryCard_2").shows().trailing->tooltip,
                 QStringLiteral("Só uso interno"));
        QCOMPARE(pizzas.shows().title, QStringLiteral("Pizzas"));

        screenshot(*screen, "category_screen_light");
        screenshot(*screen, "category_screen_dark", true);

        // The switch to the grid hides the reorder button.
        QTest::mouseClick(child<ListGridToggle>(*screen, "listGridToggle")->gridButton(),
                          Qt::LeftButton);
        QTRY_VERIFY(static_cast<CategoryScreen*>(screen.get())->isGrid());
        QVERIFY(!shown(*screen, "reorderButton"));
        screenshot(*screen, "category_screen_grid");
        QTest::mouseClick(child<ListGridToggle>(*screen, "listGridToggle")->listButton(),
                          Qt::LeftButton);
        QVERIFY(shown(*screen, "reorderButton"));

        // A search hides the reorder button, and what matches nothing is named as typed.
        QTest::keyClicks(search, "LAN");
        QTRY_VERIFY(shown(*screen, "categoryCard_3"));
        QVERIFY(!paintedCard(*screen, "categoryCard_1"));
        QVERIFY(!shown(*screen, "reorderButton"));
        search->clear();
        search->setText(QStringLiteral("Água Tônica"));
        QTRY_VERIFY(shown(*screen, "noResultText"));
        QCOMPARE(child<QLabel>(*screen, "noResultText")->text(),
                 QStringLiteral("Nada encontrado para \"Água Tônica\""));
        // The button of the empty result clears the field as well as the filter, which the check
        // on the field's text confirms.
        QTest::mouseClick(child<QPushButton>(*screen, "noResultClear"), Qt::LeftButton);
        QTRY_VERIFY(shown(*screen, "categoryCard_1"));
        QVERIFY(search->text().isEmpty());

        // Pressing the shop front asks for the opposite visibility.
        _backend->respond("POST", base + "update/1",
                          ScriptedResponse::json(200, {{"message", "ok"}}));
        QVERIFY(paintedCard(*screen, "categoryCard_1").click(EntityCardListDelegate::trailingAction));
        QVERIFY(_backend->waitForRequestsTo(base + "update/1", 1));
        const RecordedRequest sent = _backend->requestsTo(base + "update/1").first();
        QVERIFY2(QString::fromUtf8(sent.body).contains("visivel_no_app_cliente"),
                 sent.body.constData());
    }

    void anEmployeeWithoutTheModuleOnlyLooks() {
        // The employee has a module list that does not contain the one for categories, which is
        // what turns the screen into view only.
        start(QStringLiteral("vendor_employee"), QStringLiteral("[\"addon\"]"));
        auto screen = routeScreen(RouteHelper::categories);
        QTRY_VERIFY(shown(*screen, "categoryCard_1"));
        QCOMPARE(badgeTextOf(*screen), QStringLiteral("Somente visualização"));
        // The button must not exist at all here, a stricter check than the one on the reorder
        // button, for which being hidden is enough.
        QVERIFY(!screen->findChild<QWidget*>("createCategoryButton"));
        QVERIFY(!shown(*screen, "reorderButton"));
        const PaintedCard card = paintedCard(*screen, "categoryCard_1");
        QVERIFY(card.menuValues().isEmpty());
        QVERIFY(!card.shows().trailing);
        screenshot(*screen, "category_screen_view_only");

        // The cards still lead into their sub-categories.
        tapCard(card);
        QTRY_COMPARE(navigator().routesOf("toNamedForResult").size(), 1);
        const QString route = navigator().routesOf("toNamedForResult").first();
        // The expected route is computed from a category with the same values as in topLevel(), so
        // the case does not depend on how the route is encoded.
        QCOMPARE(route,
                 RouteHelper::getSubCategoriesRoute(modelOf(category(1, "Pizzas", 0, true))));
        // Back from there, the level is loaded again.
        QTRY_COMPARE(_backend->requestCount(listPath), 2);

        // An empty level offers no creation either.
        CategoryScreenArgs args;
        // Parent 7 gets the empty list from the handler in start().
        args.parentCategory = modelOf(category(7, "Vazia"));
        auto inside = factoryScreen(args);
        QTRY_VERIFY(shown(*inside, "categoryEmptyState"));
        QCOMPARE(child<QLabel>(*inside, "emptyTitle")->text(),
                 Messages::text("no_subcategory_found"));
        QVERIFY(!inside->findChild<QWidget*>("emptyCreateButton"));
    }

    void theSubCategoryRouteReadsItsParent() {
        start();
        const CategoryModel bebidas = modelOf(category(2, "Bebidas"));
        // The whole category travels in the route, so the title below can be checked without any
        // other argument being passed in.
        auto screen = routeScreen(RouteHelper::getSubCategoriesRoute(bebidas));
        QVERIFY(screen);
        // Parent 2 gives the ids 21 and 22; the placeholder's "(2)" counts the same pair.
        QTRY_VERIFY(shown(*screen, "categoryCard_22"));
        QCOMPARE(child<CustomAppBarWidget>(*screen, "categoryAppBar")->title(),
                 QStringLiteral("Bebidas"));
        QCOMPARE(child<QLineEdit>(*screen, "searchInput")->placeholderText(),
                 QStringLiteral("Buscar subcategoria (2)..."));
        QCOMPARE(child<CustomButtonWidget>(*screen, "createCategoryButton")->label(),
                 QStringLiteral("Nova subcategoria"));
        QCOMPARE(_backend->requestsTo(base + "childes/2").size(), 1);
        // A tap inside a category in the maintenance screen does nothing.
        tapCard(paintedCard(*screen, "categoryCard_21"));
        // Nothing is expected from the tap, so everything pending has to run before the empty call
        // list means anything.
        settle();
        QVERIFY(navigator().calls.isEmpty());
        // A route whose parameter does not read shows no screen.
        bool refused = false;
        try {
            // Refusal may come as a null screen or as a standard exception from reading the
            // parameter; the case accepts both.
            refused = routeScreen(RouteHelper::subCategories + "?data=%%%") == nullptr;
        } catch (const std::exception&) {
            refused = true;
        }
        QVERIFY(refused);
    }

    void thePickerAnswersTheCategoryWithTheSubCategoryChosenUnderIt() {
        start();
        CategoryScreenArgs args;
        args.pickerMode = true;
        auto screen = factoryScreen(args);
        QTRY_VERIFY(shown(*screen, "categoryCard_2"));
        // Cards without menu and shop front; the create button stays for who may edit.
        const PaintedCard card = paintedCard(*screen, "categoryCard_2");
        QVERIFY(card.menuValues().isEmpty());
        QVERIFY(!card.shows().trailing);
        QVERIFY(!shown(*screen, "reorderButton"));
        QVERIFY(shown(*screen, "createCategoryButton"));
        screenshot(*screen, "category_screen_picker");

        // Leaving the sub-category screen without a choice keeps the picker and reloads it.
        navigator().nextResult = QVariant();
        tapCard(card);
        QTRY_COMPARE(_backend->requestCount(listPath), 2);
        QCOMPARE(navigator().routesOf("back").size(), 0);

        const CategoryModel sucos = modelOf(category(21, "Sucos", 2));
        // What the inner screen would answer: the pair of main and sub-category. The picker is
        // expected to pass it on to its own caller through back().
        navigator().nextResult =
            QVariant::fromValue(SelecaoCategoria{modelOf(category(2, "Bebidas")), sucos});
        // Drops the navigation recorded so far, so the count of back calls below belongs to the
        // second tap alone.
        navigator().clear();
        // The reload built the cards anew.
        settle();
        tapCard(paintedCard(*screen, "categoryCard_2"));
        QTRY_COMPARE(navigator().routesOf("back").size(), 1);
        // The argument of back() is the answer the picker's caller receives.
        const QVariant answer = navigator().calls.last().argument;
        QVERIFY(answer.canConvert<SelecaoCategoria>());
        const SelecaoCategoria chosen = answer.value<SelecaoCategoria>();
        QCOMPARE(chosen.categoria.id, std::optional<qint64>(2));
        QCOMPARE(chosen.categoria.name, std::optional<QString>("Bebidas"));
        QCOMPARE(chosen.subcategoria.id, std::optional<qint64>(21));
        QCOMPARE(chosen.subcategoria.name, std::optional<QString>("Sucos"));

        // Inside a category, the picker closes on the tapped card.
        navigator().clear();
        CategoryScreenArgs inside;
        inside.pickerMode = true;
        inside.parentCategory = modelOf(category(2, "Bebidas"));
        auto sub = factoryScreen(inside);
        QTRY_VERIFY(shown(*sub, "categoryCard_22"));
        tapCard(paintedCard(*sub, "categoryCard_22"));
        QTRY_COMPARE(navigator().routesOf("back").size(), 1);
        // The tapped card becomes the sub-category and the parent from the arguments becomes the
        // category: 22 under 2.
        const SelecaoCategoria tapped = navigator().calls.last().argument.value<SelecaoCategoria>();
        QCOMPARE(tapped.subcategoria.id, std::optional<qint64>(22));
        QCOMPARE(tapped.categoria.id, std::optional<qint64>(2));
    }

    void theChecklistAnswersTheTickedIdsInTheirOrder() {
        start();
        CategoryScreenArgs args;
        args.multiSelect = true;
        // Sub-category 12 is ticked from the start, which gives the "(1)" on the button before any
        // click.
        args.preSelectedIds = {12};
        auto screen = factoryScreen(args);
        QTRY_VERIFY(shown(*screen, "check_1"));
        auto* concluir = child<CustomButtonWidget>(*screen, "concluirButton");
        QCOMPARE(concluir->label(), QStringLiteral("Concluir (1)"));
        QVERIFY(child<QCheckBox>(*screen, "check_12")->isChecked());
        // The checklist counts main and sub-categories together: three of each in tree().
        QCOMPARE(child<QLineEdit>(*screen, "searchInput")->placeholderText(),
                 QStringLiteral("Buscar categoria (6)..."));

        tick(child<QCheckBox>(*screen, "check_3"));
        QCOMPARE(concluir->label(), QStringLiteral("Concluir (2)"));
        screenshot(*screen, "category_screen_multi_select");

        // The search runs over "parent > name".
        QTest::keyClicks(child<QLineEdit>(*screen, "searchInput"), "pizzas esp");
        // Rows that do not match are removed rather than hidden, so the check is for the box not
        // existing.
        QTRY_VERIFY(!screen->findChild<QWidget*>("check_11"));
        QVERIFY(shown(*screen, "check_12"));
        QVERIFY(!screen->findChild<QWidget*>("check_3"));
        child<QLineEdit>(*screen, "searchInput")->clear();
        QTRY_VERIFY(shown(*screen, "check_11"));
        // This box was gone during the search. Its tick has to be kept outside the widget for it
        // to come back ticked.
        QVERIFY(child<QCheckBox>(*screen, "check_3")->isChecked());

        // The ticks were made in the order 12, 3, 21. Taking 12 away leaves 3, 21, which is the
        // answer expected below, although the tree lists 21 ahead of 3.
        tick(child<QCheckBox>(*screen, "check_21"));
        tick(child<QCheckBox>(*screen, "check_12"));
        QCOMPARE(concluir->label(), QStringLiteral("Concluir (2)"));
        QTest::mouseClick(concluir, Qt::LeftButton);
        QCOMPARE(navigator().routesOf("back").size(), 1);
        QCOMPARE(navigator().calls.last().argument.value<QList<qint64>>(), QList<qint64>({3, 21}));

        // Nothing ticked reads "Concluir" and answers an empty list.
        tick(child<QCheckBox>(*screen, "check_21"));
        tick(child<QCheckBox>(*screen, "check_3"));
        QCOMPARE(concluir->label(), QStringLiteral("Concluir"));
        navigator().clear();
        QTest::mouseClick(concluir, Qt::LeftButton);
        const QVariant empty = navigator().calls.last().argument;
        // An empty list has to keep its type: an invalid QVariant would mean that the user went
        // back without confirming, which is a different answer.
        QCOMPARE(empty.metaType(), QMetaType::fromType<QList<qint64>>());
        QVERIFY(empty.value<QList<qint64>>().isEmpty());
    }

    void theSelectorPushesTheChecklistThroughTheFactory() {
        start();
        // The order 21, 1 is neither ascending nor that of the tree, so it shows that the selector
        // passes the answer on unchanged.
        navigator().nextResult = QVariant::fromValue(QList<qint64>{21, 1});
        const std::optional<QList<qint64>> ids = awaitTask(abrirSeletorDeCategorias({1}));
        QCOMPARE(ids, std::optional<QList<qint64>>(QList<qint64>{21, 1}));
        QCOMPARE(navigator().calls.size(), 1);
        QCOMPARE(navigator().calls.first().method, QStringLiteral("showView"));
        // Back without "Concluir" answers none.
        navigator().nextResult = QVariant();
        QCOMPARE(awaitTask(abrirSeletorDeCategorias({1})), std::nullopt);
        // The labels below need the names, so the flat list is loaded first. The coroutine wraps
        // the call to give awaitTask() a value to return, and it captures nothing, so it does not
        // depend on the temporary lambda.
        awaitTask([]() -> QCoro::Task<bool> {
            co_await Get::find<CategoryController>().getAllSubCategoriesFlat();
            co_return true;
        }());
        // A main category reads as its name, a sub-category as "parent > name", and an id that is
        // not in the loaded list, here 99, falls back to "#99".
        QCOMPARE(rotuloDeCategorias(controller(), {1, 12, 99}),
                 std::optional<QString>("Pizzas • Pizzas > Especiais • #99"));
    }

    void creatingInTheChecklistComesBackTicked() {
        start();
        CategoryScreenArgs args;
        args.multiSelect = true;
        auto screen = factoryScreen(args);
        QTRY_VERIFY(shown(*screen, "check_1"));
        // The answer carries the new id, 40, by which the checklist can find the new row to tick
        // after the reload.
        _backend->respond(
            "POST", base + "store",
            ScriptedResponse::json(200, {{"message", "Criada"}, {"category", {{"id", 40}}}}));
        // Replaces the tree scripted in start(). This has to wait until the first load is through,
        // or 40 would be listed before it was created.
        _backend->respond(
            "GET", treePath,
            ScriptedResponse::json(200, Json::parse("[{\"id\": 1, \"name\": \"Pizzas\", "
                                                    "\"childes\": [{\"id\": 40, \"name\": "
                                                    "\"Doces\", \"parent_id\": 1}]}]")));
        // Stands for the name dialog, which is not built here: the name "Doces" under parent 1.
        navigator().nextResult = QVariant::fromValue(ResultadoNomeCategoria{"Doces", 1});
        QTest::mouseClick(child<CustomButtonWidget>(*screen, "createCategoryButton"),
                          Qt::LeftButton);
        QTRY_VERIFY(shown(*screen, "check_40"));
        QVERIFY(child<QCheckBox>(*screen, "check_40")->isChecked());
        QCOMPARE(child<CustomButtonWidget>(*screen, "concluirButton")->label(),
                 QStringLiteral("Concluir (1)"));
        const RecordedRequest store = _backend->requestsTo(base + "store").first();
        QVERIFY2(QString::fromUtf8(store.body).contains("Doces"), store.body.constData());
    }

    void reorderingSendsTheDraggedOrderOnce() {
        start();
        auto screen = routeScreen(RouteHelper::categories);
        auto* categories = static_cast<CategoryScreen*>(screen.get());
        QTRY_VERIFY(shown(*screen, "categoryCard_3"));
        _backend->respond("POST", reorderPath, ScriptedResponse::json(200, {{"message", "ok"}}));
        auto* button = child<QToolButton>(*screen, "reorderButton");
        QCOMPARE(button->toolTip(), QStringLiteral("Reordenar"));
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(categories->isReordering());
        QCOMPARE(button->toolTip(), QStringLiteral("Concluir ordenação"));
        QVERIFY(!shown(*screen, "createCategoryButton"));
        QVERIFY(!shown(*screen, "listGridToggle"));
        QVERIFY(shown(*screen, "reorderList"));
        // Takes the place of a drag. Moving the entry at index 2 to index 0 turns 1, 2, 3 into 3,
        // 1, 2.
        categories->moveEntry(2, 0);
        QCOMPARE(categories->workingOrder(), QList<qint64>({3, 1, 2}));
        screenshot(*screen, "category_screen_reorder");
        // Moving changes the working order alone; the request waits for the second press of the
        // button.
        QCOMPARE(_backend->requestCount(reorderPath), 0);
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(_backend->waitForRequestsTo(reorderPath, 1));
        // Compared as parsed JSON, so spacing in the body does not matter while the order of the
        // ids does.
        QCOMPARE(_backend->requestsTo(reorderPath).first().json(),
                 Json::parse("{\"ids\": [3, 1, 2]}"));
        QTRY_VERIFY(!categories->isReordering());
        QTRY_VERIFY(shown(*screen, "categoryCard_1"));
        // Counted again after the cards are back, to show that leaving the mode does not send the
        // order a second time.
        QCOMPARE(_backend->requestCount(reorderPath), 1);
    }

    void deletingAsksFirstAndNamesWhatStaysBehind() {
        start();
        CategoryScreenArgs args;
        args.parentCategory = modelOf(category(2, "Bebidas"));
        auto screen = factoryScreen(args);
        QTRY_VERIFY(shown(*screen, "categoryCard_21"));
        _backend->respond("POST", base + "delete/21",
                          ScriptedResponse::json(200, {{"message", "Excluída"}}));
        ViewFactory made;
        // Declared before the lease and after the factory it writes to. Locals are destroyed in
        // reverse order, so the lease goes first and the navigator never outlives the variable it
        // fills.
        CapturingNavigator capture(&made);
        Get::Lease lease = Get::lend<NavigatorInterface>(capture);
        QVERIFY(paintedCard(*screen, "categoryCard_21").choose("delete"));
        // The factory stays empty until the screen asks for a view, so it also serves as the sign
        // that the dialog was requested.
        QTRY_VERIFY(static_cast<bool>(made));
        std::unique_ptr<QWidget> dialog(made());
        // "Primeira" is the name the childes handler gives to 21, so the dialog has to take it
        // from the loaded card.
        QCOMPARE(dialog->findChild<QLabel*>("dialogTitle")->text(),
                 QStringLiteral("Excluir \"Primeira\"?"));
        QCOMPARE(dialog->findChild<QLabel*>("dialogDescription")->text(),
                 QStringLiteral("A subcategoria só será excluída se não tiver produtos dentro."));
        QCOMPARE(_backend->requestCount(base + "delete/21"), 0);
        auto* yes = dialog->findChild<CustomButtonWidget*>("dialogRightButton");
        QCOMPARE(yes->label(), Messages::text("yes"));
        // The buttons of the built dialog act on the lent navigator, which is why the lease is
        // still held at this point.
        yes->click();
        QCOMPARE(capture.backs, 1);
        QVERIFY(_backend->waitForRequestsTo(base + "delete/21", 1));
        // The level is reloaded by the controller after the command.
        QTRY_COMPARE(_backend->requestCount(base + "childes/2"), 2);
    }

    void renamingToTheSameNameOrToBlanksSendsNothing_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("sent");
        QTest::newRow("same name") << "Pizzas" << false;
        // Blanks around the name are dropped before it is compared.
        QTest::newRow("same name between blanks") << "  Pizzas " << false;
        // The comparison respects case, so a change of capitals counts as a rename.
        QTest::newRow("other case") << "pizzas" << true;
        QTest::newRow("new name") << "Pizzas da Casa" << true;
    }
    void renamingToTheSameNameOrToBlanksSendsNothing() {
        QFETCH(QString, typed);
        QFETCH(bool, sent);
        start();
        auto screen = routeScreen(RouteHelper::categories);
        QTRY_VERIFY(shown(*screen, "categoryCard_1"));
        _backend->respond("POST", base + "update/1",
                          ScriptedResponse::json(200, {{"message", "ok"}}));
        // The dialog's answer is set directly with the blanks still in it, so trimming and
        // comparing are checked in the code that receives the answer, not in the dialog.
        navigator().nextResult = QVariant::fromValue(ResultadoNomeCategoria{typed, std::nullopt});
        QVERIFY(paintedCard(*screen, "categoryCard_1").choose("edit"));
        // Waits until the dialog was asked for. Without this, the rows that expect no request
        // could pass before the menu choice had any effect.
        QTRY_VERIFY(!navigator().calls.isEmpty());
        if (sent) {
            QVERIFY(_backend->waitForRequestsTo(base + "update/1", 1));
            QVERIFY(QString::fromUtf8(_backend->requestsTo(base + "update/1").first().body)
                        .contains(typed.trimmed()));
        } else {
            settle();
            QCOMPARE(_backend->requestCount(base + "update/1"), 0);
        }
    }

    void theNameDialogAsksOnceTypingPauses() {
        start();
        // The first suggestion is the typed text with an "s" added, so the chips show which query
        // they answer: "Piz" comes back as "Pizs".
        _backend->on("GET", suggestPath, [](const RecordedRequest& r) {
            const QString q = QUrlQuery(r.query).queryItemValue("q", QUrl::FullyDecoded);
            return ScriptedResponse::json(
                200, Json::array({{{"nome", (q + "s").toStdString()}, {"usado_por", 12}},
                                  {{"nome", "Pizzas Doces"}, {"usado_por", 3}},
                                  {{"nome", "Pizzas Especiais"}, {"usado_por", 2}}}));
        });
        auto timer = std::make_unique<ManualDebounceTimer>();
        // The dialog takes the timer over; this pointer remains usable for as long as the dialog
        // lives, and it lets the case end the wait by hand.
        ManualDebounceTimer* wait = timer.get();
        CategoryNameDialogWidget dialog(controller(), "Nova categoria", std::nullopt, std::nullopt,
                                        std::nullopt, std::move(timer));
        dialog.show();
        QVERIFY(!dialog.parentChoice());
        QLineEdit* field = dialog.nameField();
        QCOMPARE(field->placeholderText(), QStringLiteral("Ex.: Pizzas, Bebidas, Porções"));
        QCOMPARE(field->maxLength(), 120);

        // One letter and a pause: no request.
        QTest::keyClicks(field, "p");
        // The dialog capitalises the first letter itself, so later queries start with a capital as
        // well.
        QCOMPARE(field->text(), QStringLiteral("P"));
        QVERIFY(wait->fire());
        settle();
        QCOMPARE(_backend->requestCount(suggestPath), 0);

        // Typing on before the wait ends: one request, for the latest text.
        QTest::keyClicks(field, "iz");
        // Each of the three keystrokes started the wait anew with 350; the first had already
        // fired, and the last two share one firing and so one request.
        QCOMPARE(wait->intervals, QList<int>({350, 350, 350}));
        QVERIFY(wait->fire());
        QVERIFY(_backend->waitForRequestsTo(suggestPath, 1));
        QCOMPARE(QUrlQuery(_backend->requestsTo(suggestPath).first().query)
                     .queryItemValue("q", QUrl::FullyDecoded),
                 QStringLiteral("Piz"));
        QTRY_COMPARE(dialog.chips().size(), 3);
        QCOMPARE(dialog.chips().first()->text(), QStringLiteral("Pizs  ·  12"));
        QCOMPARE(dialog.chips().first()->toolTip(), QStringLiteral("Usada em 12 loja(s)"));
        settle();
        screenshot(dialog, "category_name_dialog_light");
        screenshot(dialog, "category_name_dialog_dark", true);

        // A chip fills the field and takes the chips away.
        QTest::mouseClick(dialog.chips().at(1), Qt::LeftButton);
        QCOMPARE(field->text(), QStringLiteral("Pizzas Doces"));
        // "Pizzas Doces" has twelve characters, so the cursor stands at the end, ready for more
        // typing.
        QCOMPARE(field->cursorPosition(), 12);
        QTRY_VERIFY(dialog.chips().isEmpty());
        // Filling the field from a chip must not start another wait, or the chips would be asked
        // for again right after the choice.
        QVERIFY(!wait->isRunning());
        QCOMPARE(_backend->requestCount(suggestPath), 1);

        // Blanks do not close; a name between blanks closes without them.
        field->setText("   ");
        // Called directly, the way the save button's click is expected to end, so the blank check
        // is not left to the button.
        dialog.confirmar();
        QVERIFY(navigator().calls.isEmpty());
        field->setText("  Massas  ");
        QTest::mouseClick(dialog.saveButton(), Qt::LeftButton);
        QCOMPARE(navigator().calls.size(), 1);
        QCOMPARE(navigator().calls.first().method, QStringLiteral("closeView"));
        QCOMPARE(navigator().calls.first().argument.value<ResultadoNomeCategoria>(),
                 (ResultadoNomeCategoria{"Massas", std::nullopt}));
        // Cancel closes with nothing, whatever was typed.
        QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton);
        QVERIFY(!navigator().calls.last().argument.isValid());
    }

    void theNameDialogOffersTheParents() {
        start();
        QList<CategoryModel> parents = {modelOf(category(1, "Pizzas")),
                                        modelOf(category(2, "Bebidas"))};
        CategoryNameDialogWidget dialog(controller(), "Nova categoria", std::nullopt, "Doces",
                                        parents, std::make_unique<ManualDebounceTimer>());
        dialog.show();
        QCOMPARE(dialog.nameField()->text(), QStringLiteral("Doces"));
        // A name passed in at the start is not treated as typing, so no suggestions appear for it.
        QVERIFY(dialog.chips().isEmpty());
        QComboBox* choice = dialog.parentChoice();
        QVERIFY(choice);
        // Two parents plus the entry for a main category, which takes index 0 and moves the
        // parents to 1 and 2.
        QCOMPARE(choice->count(), 3);
        QCOMPARE(choice->itemText(0), QStringLiteral("Categoria principal"));
        QCOMPARE(choice->itemText(2), QStringLiteral("Bebidas"));
        QCOMPARE(choice->currentIndex(), 0);
        QCOMPARE(dialog.nameField()->placeholderText(),
                 QStringLiteral("Ex.: Pizzas, Bebidas, Porções"));
        choice->setCurrentIndex(2);
        // QComboBox emits activated() for a user's choice but not for setCurrentIndex(), so it is
        // emitted by hand to have the dialog react.
        Q_EMIT choice->activated(2);
        QCOMPARE(dialog.nameField()->placeholderText(),
                 QStringLiteral("Ex.: Tradicionais, Especiais"));
        screenshot(dialog, "category_name_dialog_parent");
        dialog.confirmar();
        // The answer holds the parent's id, not the index; for Bebidas at index 2 both happen to
        // be 2.
        QCOMPARE(navigator().calls.last().argument.value<ResultadoNomeCategoria>(),
                 (ResultadoNomeCategoria{"Doces", 2}));
        choice->setCurrentIndex(0);
        Q_EMIT choice->activated(0);
        // The first entry stands for no parent and is answered as an empty optional, not as id 0.
        dialog.confirmar();
        QCOMPARE(navigator().calls.last().argument.value<ResultadoNomeCategoria>(),
                 (ResultadoNomeCategoria{"Doces", std::nullopt}));
    }

    void theProductsScreenSavesEveryChangeInOneRequest() {
        start();
        // No parent name is given, which fits a main category; the sub-category case passes one
        // for the title.
        CategoryProductsScreen screen(modelOf(category(1, "Pizzas")), std::nullopt,
                                      categoryScreenDeps());
        screen.resize(700, 600);
        screen.show();
        QTRY_VERIFY(screen.form().isLoaded());
        // Waits for the rows in addition to the form, since the clicks below need them.
        QTRY_VERIFY(tickOf(screen, 4));
        QCOMPARE(screen.findChild<QLineEdit*>("productSearchInput")->placeholderText(),
                 QStringLiteral("Buscar produto (5)..."));
        // Products 1 and 2 belong here through the sub-categories 11 and 12, so a main category
        // counts what lies below it.
        QCOMPARE(screen.chip(CategoryProductsFiltro::nesta)->text(),
                 QStringLiteral("Nesta categoria (2)"));
        QVERIFY(tickOf(screen, 1).isChecked());
        QCOMPARE(tickOf(screen, 1).subtitle(), QStringLiteral("Pizzas > Tradicionais"));
        QCOMPARE(tickOf(screen, 4).subtitle(), QStringLiteral("Sem categoria"));
        QCOMPARE(screen.saveButton()->label(), QStringLiteral("Salvar"));
        QVERIFY(!screen.saveButton()->isEnabled());

        // A product of a main category cannot simply leave it.
        QVERIFY(tickOf(screen, 1).click());
        QVERIFY(tickOf(screen, 1).isChecked());
        QCOMPARE(_wiring->snackbars().custom.size(), 1);
        QCOMPARE(_wiring->snackbars().custom.first().message,
                 QStringLiteral("Todo produto precisa de uma categoria. Para tirar \"Pizza "
                                "Calabresa\" daqui, marque-o em outra categoria."));
        QVERIFY(_wiring->snackbars().custom.first().isError);

        QVERIFY(tickOf(screen, 4).click());
        QVERIFY(tickOf(screen, 3).click());
        QCOMPARE(tickOf(screen, 4).subtitle(), QStringLiteral("→ Pizzas"));
        QCOMPARE(screen.saveButton()->label(), QStringLiteral("Salvar (2)"));
        // The two that were here plus the newly ticked 4 and 3; pending ticks count before they
        // are saved.
        QCOMPARE(screen.chip(CategoryProductsFiltro::nesta)->text(),
                 QStringLiteral("Nesta categoria (4)"));
        // Ticked during this visit, a product may be unticked again.
        QVERIFY(tickOf(screen, 3).click());
        QVERIFY(!tickOf(screen, 3).isChecked());
        QCOMPARE(screen.saveButton()->label(), QStringLiteral("Salvar (1)"));
        // Leaves 4 and 5 pending, the two ids expected in the body below.
        QVERIFY(tickOf(screen, 5).click());
        screenshot(screen, "category_products_screen_light");
        screenshot(screen, "category_products_screen_dark", true);

        _backend->respond("POST", "/api/v1/vendor/category/1/products",
                          ScriptedResponse::json(200, {{"message", "Produtos movidos"}}));
        // The catalogue is loaded in pages, so the reload after saving is recognised by any rise
        // over this count.
        const int loadsBefore = _backend->requestCount(productsPath);
        QTest::mouseClick(screen.saveButton(), Qt::LeftButton);
        QTRY_COMPARE(navigator().routesOf("back").size(), 1);
        const QList<RecordedRequest> saved =
            _backend->requestsTo("/api/v1/vendor/category/1/products");
        QCOMPARE(saved.size(), 1);
        // Products 1 and 2 were here already and 3 was undone, so none of them is sent; both lists
        // are present even when one is empty.
        QCOMPARE(QString::fromUtf8(saved.first().body),
                 QStringLiteral("{\"adicionar\":[4,5],\"remover\":[]}"));
        QVERIFY(_backend->requestCount(productsPath) > loadsBefore);
        // True tells the caller that something was saved, in contrast to leaving without a result.
        QCOMPARE(navigator().calls.last().argument, QVariant(true));
    }

    void leavingWithChangesAsksFirst() {
        start();
        // Product 2 is the one filed under sub-category 12, and it still has its main category
        // when it is taken out.
        CategoryProductsScreen screen(modelOf(category(12, "Especiais", 1)), QString("Pizzas"),
                                      categoryScreenDeps());
        screen.resize(700, 600);
        screen.show();
        QTRY_VERIFY(tickOf(screen, 2));
        QCOMPARE(screen.findChild<CustomAppBarWidget*>()->title(),
                 QStringLiteral("Pizzas > Especiais"));
        // A sub-category lets go of its products; the tick and untick of one leaves no change.
        QVERIFY(tickOf(screen, 2).click());
        QVERIFY(!tickOf(screen, 2).isChecked());
        QVERIFY(_wiring->snackbars().custom.isEmpty());
        QVERIFY(tickOf(screen, 2).click());
        // The label without a number shows that changes are counted against the saved state, not
        // by clicks.
        QCOMPARE(screen.saveButton()->label(), QStringLiteral("Salvar"));
        screen.confirmarSaida();
        QCOMPARE(navigator().routesOf("back").size(), 1);
        // The single recorded call is the way back, so no dialog was asked for.
        QCOMPARE(navigator().calls.size(), 1);

        // One pending tick: the back arrow asks; "Continuar editando" keeps it.
        navigator().clear();
        QVERIFY(tickOf(screen, 1).click());
        QCOMPARE(tickOf(screen, 1).subtitle(), QStringLiteral("→ Pizzas > Especiais"));
        // The discard dialog is not built; its answer is given here, false for staying and true
        // for leaving.
        navigator().nextResult = false;
        screen.findChild<CustomAppBarWidget*>()->backButton()->click();
        QTRY_COMPARE(navigator().calls.size(), 1);
        QCOMPARE(navigator().calls.first().method, QStringLiteral("showView"));
        // A wrong step back would come after the dialog's answer, so that has to be worked through
        // before the count of zero is read.
        settle();
        QCOMPARE(navigator().routesOf("back").size(), 0);
        QVERIFY(tickOf(screen, 1).isChecked());
        // "Descartar" closes without a result.
        navigator().nextResult = true;
        // Escape takes the same way out as the arrow, including the question about pending
        // changes.
        QTest::keyClick(&screen, Qt::Key_Escape);
        QTRY_COMPARE(navigator().routesOf("back").size(), 1);
        QVERIFY(!navigator().calls.last().argument.isValid());
    }

    void theDiscardDialogNamesTheChanges() {
        start();
        CategoryProductsScreen screen(modelOf(category(1, "Pizzas")), std::nullopt,
                                      categoryScreenDeps());
        screen.show();
        QTRY_VERIFY(tickOf(screen, 4));
        QVERIFY(tickOf(screen, 4).click());
        QVERIFY(tickOf(screen, 5).click());
        // The fake navigator does not build views: build the one the screen asks for here.
        ViewFactory made;
        CapturingNavigator capture(&made);
        {
            // The loan covers just the moment when the screen asks for its dialog; the dialog is
            // built and inspected after it has ended.
            Get::Lease lease = Get::lend<NavigatorInterface>(capture);
            screen.confirmarSaida();
            QTRY_VERIFY(static_cast<bool>(made));
        }
        std::unique_ptr<QWidget> dialog(made());
        // Without a navigator to place it, the dialog gets its preferred size here before it is
        // shown and photographed.
        dialog->resize(dialog->sizeHint());
        dialog->show();
        QCOMPARE(dialog->findChild<QLabel*>("discardTitle")->text(),
                 QStringLiteral("Descartar alterações?"));
        // The number comes from the two ticks above, products 4 and 5.
        QCOMPARE(dialog->findChild<QLabel*>("discardText")->text(),
                 QStringLiteral("2 produto(s) foram marcados e ainda não foram salvos."));
        QCOMPARE(dialog->findChild<QPushButton*>("discardKeepEditing")->text(),
                 QStringLiteral("Continuar editando"));
        QCOMPARE(dialog->findChild<QPushButton*>("discardLeave")->text(),
                 QStringLiteral("Descartar"));
        screenshot(*dialog, "category_products_discard_dialog");
    }
};

}  // namespace CategoryScreensTest

// Creates the application object and runs the slots. The class is declared in a source file, so
// its generated meta-object code has to be included after it.
QTEST_MAIN(CategoryScreensTest::TestCategoryScreens)
#include "tst_category_screens.moc"
