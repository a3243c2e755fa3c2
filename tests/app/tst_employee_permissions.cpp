/*
 * Runs a table of actions, each in two passes: first with a role that lacks the row's module, then
 * with the full role. A row carries the action's name, the module and a path prefix. signInWith
 * builds a fresh fixture and registers the objects and routes, attempt performs the action and
 * reduces the outcome to a bool, and wrote searches the recorded requests. The evidence is what
 * the fixture recorded (snackbars, navigation, requests) or which controls and menu entries are on
 * offer. That state lives in _wiring, so signInWith must come before attempt, and cleanup must
 * come between two sign-ins.
 */
#include <QtTest>

#include <QLabel>
#include <QPushButton>

#include "app/app_wiring.h"
#include "common/controllers/theme_controller.h"
#include "common/widgets/application_theme.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/fiscal/screens/dados_emitente_screen.h"
#include "features/fiscal/screens/fiscal_screen_deps.h"
#include "features/menu/helpers/main_menu.h"
#include "features/menu/screens/menu_routes.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/restaurant/screens/product_details_screen.h"
#include "features/restaurant/screens/restaurant_routes.h"
#include "features/restaurant/widgets/product_widget.h"
#include "features/table/screens/table_routes.h"
#include "features/table/screens/table_settings_screen.h"
#include "helper/get_di.h"
#include "helper/navigation/menu_direct_screens.h"
#include "helper/route_helper.h"
#include "support/program_assets.h"
#include "support/task_runner.h"
#include "support/wiring_fixture.h"
#include "util/app_constants.h"

namespace EmployeePermissionsTest {

namespace {

// Compared by whole-string equality in said, so a change of wording or punctuation in the
// application's message has to be made here too.
const QString blocked = QStringLiteral("Este recurso foi bloqueado pelo administrador");

// The modules of a role that may do everything these actions need.
const QStringList everyModule{"order",        "pos",     "cashier",      "tables",  "table_config",
                              "table_delete", "printer", "print_points", "fiscal",  "food",
                              "addon",        "stock",   "report",       "employee"};

// The id matters beyond this function: attempt looks for requests to the product details path
// ending in "/7", so the two must change together.
Product aProduct() {
    Product product;
    product.id = 7;
    product.name = QStringLiteral("Coxinha nº 7");
    product.price = 23.9;
    return product;
}

// The widget a route builds, shown, or null when the route has no page.
std::unique_ptr<QWidget> pageOf(const QString& route) {
    // Finds only routes that are registered at this moment, so signInWith must have run and
    // cleanup must not have cleared them yet.
    const PageBuilder* builder = RouteHelper::builderFor(route);
    if (!builder) return nullptr;
    std::unique_ptr<QWidget> page((*builder)(RouteParams{}, QVariant()));
    // The size is set before showing so that the layout gives the controls real geometry; the
    // simulated mouse clicks land on a control's centre.
    page->resize(1200, 800);
    page->show();
    return page;
}

// Finds a descendant at any depth by object name and type. Null covers both a missing child and
// one that is hidden, itself or through a container between it and the parent, so callers read
// either as "not offered".
template <class T>
T* shownChild(QWidget& parent, const QString& name) {
    T* child = parent.findChild<T*>(name);
    return child && child->isVisibleTo(&parent) ? child : nullptr;
}

// Works the menu out anew on each call from the current owners, so the answer follows the role
// signed in at that moment. The title must match an entry exactly.
bool menuOffers(const QString& title) {
    for (const MenuSection& section : MainMenu::shown(MainMenuFacts::of(mainMenuOwners()), {}))
        for (const MenuModel& entry : section.items)
            if (entry.title == title) return true;
    return false;
}

}  // namespace

// An employee tries every action that changes the menu, the printing, the fiscal settings, the
// cash register, the tables, the payment methods and the registration data, once with the module
// its screen names missing from the role and once with it granted: without it the action is
// refused ("Este recurso foi bloqueado pelo administrador", or the control is not offered) and
// nothing is sent; with it the action goes ahead. The owner-only settings are never an
// employee's.
class TestEmployeePermissions : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;

    // Replaces the fixture and leaves an employee signed in with the given modules. The order
    // counts: the stored role and the scripted profile answer are in place before the objects are
    // registered, and the objects before anything is looked up with Get::find.
    void signInWith(const QStringList& modules) {
        _wiring = std::make_unique<WiringFixture>();
        QVERIFY(_wiring->ready());
        _wiring->signIn(QStringLiteral("token-do-joao"), QStringLiteral("vendor_employee"));
        // Joins the names into the text of a JSON array: food and addon become ["food","addon"].
        // Nothing is escaped, so a module name must not contain quotes or backslashes.
        _wiring->store().setString(AppConstants::employeeModulesKey,
                                   "[\"" + modules.join("\",\"") + "\"]");
        // The same id as the one restaurant in the scripted profile answer below.
        _wiring->store().setInt(AppConstants::employeeRestaurantIdKey, 10);
        _wiring->navigator().stack = {QStringLiteral("/")};
        // The platform's leave to change the menu is on: only the role decides.
        _wiring->backend().respond(
            "GET", AppConstants::profileUri,
            ScriptedResponse::json(
                200, Json{{"restaurants", Json::array({{{"id", 10}, {"food_section", true}}})}}));
        AppWiring::registerObjects();
        AppWiring::registerRoutes();
        applyApplicationTheme(Get::find<ThemeController>().theme());
        // The restaurant's profile is loaded, as the dashboard's refresh loads it: its food
        // section says nothing of what the employee's role allows.
        awaitTask(ended(Get::find<ProfileController>().getProfile()));
        QVERIFY(Get::find<ProfileController>().currentRestaurant());
        QVERIFY(_wiring->settle());
        // Drops what signing in and loading the profile left behind, so that said and opened
        // report only on the action tried next. The recorded requests are not cleared.
        _wiring->snackbars().clear();
        _wiring->navigator().clear();
    }

    bool said(const QString& text) const {
        for (const auto& s : _wiring->snackbars().custom)
            if (s.message == text) return true;
        return false;
    }
    // A request that changes something on the back end, to a path that begins with `path`.
    bool wrote(const QString& path) const {
        // Reads are ignored because a refused screen may still load its data. The match is a plain
        // prefix: "/api/v1/vendor/product" also covers "/api/v1/vendor/product/7" and
        // "/api/v1/vendor/products".
        for (const RecordedRequest& r : _wiring->backend().requests())
            if (r.method != "GET" && r.path.startsWith(path)) return true;
        return false;
    }
    // Either way of navigating counts, a shown view or a named route, whichever the action uses.
    bool opened() const {
        return !_wiring->navigator().routesOf(QStringLiteral("showView")).isEmpty() ||
               !_wiring->navigator().routesOf(QStringLiteral("toNamed")).isEmpty();
    }

    // Presses the control of that name on the route's page; false when the page does not offer it
    // or refuses what it starts.
    bool pressOnPage(const QString& route, const QString& name) {
        // Holds the page until the function returns, so it outlives the click and whatever the
        // click runs synchronously.
        auto page = pageOf(route);
        QWidget* control = page ? shownChild<QWidget>(*page, name) : nullptr;
        if (!control) return false;
        QTest::mouseClick(control, Qt::LeftButton);
        // Read straight after the click without settling, so the navigation or the refusal has to
        // be recorded while the click is being handled.
        return opened() && !said(blocked);
    }

    // Tries the action; true when it went ahead, false when it was refused.
    bool attempt(const QString& action) {
        // The names are matched exactly against the rows of the data function; a new row needs a
        // branch here. Each branch picks the evidence that suits its action: navigation, a
        // request, a menu entry or a visible control.
        if (action == QStringLiteral("excluir produto")) {
            ProductWidget::excluirProduto(aProduct());
            return opened() && !said(blocked);
        }
        if (action == QStringLiteral("editar produto")) {
            ProductWidget::editarProduto(aProduct());
            // Editing is judged by a request rather than by navigation, so pending work must
            // finish before the requests are counted.
            _wiring->settle();
            return _wiring->backend().requestCount(AppConstants::productDetailsUri + "/7") > 0 &&
                   !said(blocked);
        }
        if (action == QStringLiteral("novo produto")) {
            std::unique_ptr<QWidget> page(
                MenuDirectScreens::factoryOf(MenuDirectScreen::produtos)());
            page->show();
            // Looked up without regard to visibility, unlike the controls pressOnPage presses.
            // click() does nothing on a disabled button, so that case ends as refused because
            // nothing opens.
            auto* add = page->findChild<QAbstractButton*>(QStringLiteral("produtosAdd"));
            if (!add) return false;
            add->click();
            return opened() && !said(blocked);
        }
        if (action == QStringLiteral("atualizar produto")) {
            ProductDetailsScreen page(aProduct(), restaurantScreenDeps());
            page.show();
            QWidget* update = page.findChild<QWidget*>(QStringLiteral("updateFoodButton"));
            if (!update) return false;
            QTest::mouseClick(update, Qt::LeftButton);
            // Settles while the page is still alive on the stack, since the work started by the
            // click may still belong to it.
            _wiring->settle();
            return !said(blocked) &&
                   _wiring->backend().requestCount(AppConstants::productDetailsUri + "/7") > 0;
        }
        if (action == QStringLiteral("nova categoria"))
            return pressOnPage(RouteHelper::categories, QStringLiteral("createCategoryButton"));
        if (action == QStringLiteral("novo adicional"))
            return pressOnPage(RouteHelper::addons, QStringLiteral("addonFloatingButton"));
        if (action == QStringLiteral("novo ponto de impressão"))
            return pressOnPage(RouteHelper::printPoints, QStringLiteral("printPointAddButton"));
        // Nothing is pressed for the menu cases: being listed in the menu is the whole criterion.
        if (action == QStringLiteral("impressoras"))
            return menuOffers(QStringLiteral("Impressoras"));
        if (action == QStringLiteral("nota fiscal"))
            return menuOffers(QStringLiteral("Nota Fiscal"));
        if (action == QStringLiteral("mesas e taxas")) {
            TableSettingsScreen sheet(tableSettingsDeps());
            sheet.show();
            // Inverted on purpose: the named widget marks the read-only state, so seeing it means
            // refused, and finding it absent or hidden means the employee may edit.
            return !shownChild<QWidget>(sheet, "tableSettingsReadOnly");
        }
        if (action == QStringLiteral("caixa")) {
            auto page = pageOf(RouteHelper::caixa);
            // Lets the page finish loading before its labels are read, as the refusal appears as
            // text on the page and not as a snackbar.
            _wiring->settle();
            for (QLabel* label : page->findChildren<QLabel*>())
                if (label->text() == QLatin1String("Sem acesso ao Caixa") &&
                    label->isVisibleTo(page.get()))
                    return false;
            return true;
        }
        if (action == QStringLiteral("formas de pagamento"))
            return menuOffers(QStringLiteral("Formas de pagamento"));
        if (action == QStringLiteral("dados do emitente")) {
            DadosEmitenteScreen page(FiscalScreenDeps::fromContainer());
            page.show();
            return shownChild<QPushButton>(page, "issuerSave") != nullptr;
        }
        // qFail records the failure but does not leave the function, so a value still has to be
        // returned. A misspelt action therefore fails the row even where false is the expected
        // result.
        QTest::qFail("unknown action", __FILE__, __LINE__);
        return false;
    }

private Q_SLOTS:
    void initTestCase() { ProgramAssets::load(); }
    // Qt Test calls this after each row, and the test also calls it between its two passes.
    // Pending work is settled before the fixture is destroyed, and then the static registrations
    // made by signInWith are emptied for the next sign-in.
    void cleanup() {
        if (_wiring) QVERIFY(_wiring->settle());
        _wiring.reset();
        RouteHelper::clearRoutes();
        MenuDirectScreens::clear();
    }

    void eachActionNeedsTheModuleItsScreenNames_data() {
        QTest::addColumn<QString>("action");
        // Empty: a setting of the owner alone.
        QTest::addColumn<QString>("module");
        // What the refused action must never have sent.
        QTest::addColumn<QString>("write");
        QTest::newRow("excluir produto") << "excluir produto"
                                         << "food"
                                         << "/api/v1/vendor/product";
        QTest::newRow("editar produto") << "editar produto"
                                        << "food"
                                        << "/api/v1/vendor/product";
        QTest::newRow("novo produto") << "novo produto"
                                      << "food"
                                      << "/api/v1/vendor/product";
        QTest::newRow("atualizar produto") << "atualizar produto"
                                           << "food"
                                           << "/api/v1/vendor/product";
        QTest::newRow("nova categoria") << "nova categoria"
                                        << "food"
                                        << "/api/v1/vendor/category";
        QTest::newRow("novo adicional") << "novo adicional"
                                        << "addon"
                                        << "/api/v1/vendor/addon";
        // The accented name must be spelt the same here and in attempt, or the row ends in the
        // unknown action failure.
        QTest::newRow("novo ponto de impressão") << "novo ponto de impressão"
                                                 << "print_points"
                                                 << "/api/v1/vendor/print-points";
        QTest::newRow("impressoras") << "impressoras"
                                     << "printer"
                                     << "/api/v1/vendor/printers";
        QTest::newRow("nota fiscal") << "nota fiscal"
                                     << "fiscal"
                                     << "/api/v1/vendor/fiscal";
        QTest::newRow("mesas e taxas") << "mesas e taxas"
                                       << "table_config"
                                       << "/api/v1/vendor/table-settings";
        QTest::newRow("caixa") << "caixa"
                               << "cashier"
                               << "/api/v1/vendor/caixa";
        QTest::newRow("formas de pagamento") << "formas de pagamento"
                                             << ""
                                             << "/api/v1/vendor/payment-methods";
        QTest::newRow("dados do emitente") << "dados do emitente"
                                           << ""
                                           << "/api/v1/vendor/fiscal-settings";
    }
    void eachActionNeedsTheModuleItsScreenNames() {
        QFETCH(QString, action);
        QFETCH(QString, module);
        QFETCH(QString, write);
        QStringList without = everyModule;
        // Takes away just the one module, so a refusal can be put down to it: for "food", 13 of
        // the 14 names stay. An empty module matches no name and leaves the list whole.
        without.removeAll(module);
        signInWith(without);
        QVERIFY2(!attempt(action), qPrintable(action + QStringLiteral(" without ") + module));
        // Requests may still be under way when attempt returns; without settling first, a late
        // write would escape the check below.
        QVERIFY(_wiring->settle());
        QVERIFY2(!wrote(write), qPrintable(action));
        cleanup();

        signInWith(everyModule);
        // With the full role, a row naming "food" expects true, while a row with an empty module
        // still expects false, since no module can grant it.
        QCOMPARE(attempt(action), !module.isEmpty());
    }
};

}  // namespace EmployeePermissionsTest

// Supplies main with a QApplication, which the widgets need. The moc output is included afterwards
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(EmployeePermissionsTest::TestEmployeePermissions)
#include "tst_employee_permissions.moc"
