#include <QtTest>

#include <typeindex>

#include "app/app_wiring.h"
#include "common/controllers/theme_controller.h"
#include "features/access_control/controllers/access_control_controller.h"
#include "features/access_control/domain/repositories/access_control_repository.h"
#include "features/access_control/screens/authorization_dialog_prompt.h"
#include "features/addon/domain/repositories/addon_repository_interface.h"
#include "features/addon/domain/services/addon_service_interface.h"
#include "features/addon_group/domain/repositories/addon_group_repository_interface.h"
#include "features/addon_group/domain/services/addon_group_service_interface.h"
#include "features/addon_group/screens/addon_screen.h"
#include "features/auth/domain/repositories/auth_repository_interface.h"
#include "features/auth/domain/services/auth_service_interface.h"
#include "features/category/domain/repositories/category_repository_interface.h"
#include "features/category/domain/services/category_service_interface.h"
#include "features/category/screens/category_screen.h"
#include "features/crediario/controllers/crediario_controller.h"
#include "features/crediario/controllers/crediario_credit_accounts.h"
#include "features/crediario/domain/repositories/crediario_repository_interface.h"
#include "features/crediario/domain/services/crediario_service_interface.h"
#include "features/crediario/screens/crediario_screen.h"
#include "features/dashboard/controllers/nav_customization_controller.h"
#include "features/deliveryman/domain/repositories/deliveryman_repository_interface.h"
#include "features/deliveryman/domain/services/deliveryman_service_interface.h"
#include "features/device_session/device_session_controller.h"
#include "features/employee/controllers/employee_controller.h"
#include "features/employee/domain/repositories/employee_repository_interface.h"
#include "features/employee/domain/services/employee_service_interface.h"
#include "features/expense/controllers/despesa_report_controller.h"
#include "features/expense/controllers/expense_controller.h"
#include "features/expense/domain/repositories/expense_repository_interface.h"
#include "features/expense/domain/services/expense_service_interface.h"
#include "features/fiscal/controllers/fiscal_controller.h"
#include "features/fiscal/domain/services/fiscal_service_interface.h"
#include "features/flavor_group/domain/repositories/flavor_group_repository_interface.h"
#include "features/flavor_group/domain/services/flavor_group_service_interface.h"
#include "features/flavor_group/screens/flavor_group_screen.h"
#include "features/forgot_password/controllers/forgot_password_controller.h"
#include "features/forgot_password/domain/repositories/forgot_password_repository_interface.h"
#include "features/forgot_password/domain/services/forgot_password_service_interface.h"
#include "features/home/controllers/home_view_preference_controller.h"
#include "features/language/controllers/localization_controller.h"
#include "features/language/domain/repositories/language_repository_interface.h"
#include "features/language/domain/services/language_service_interface.h"
#include "features/menu/helpers/main_menu.h"
#include "features/order/controllers/order_controller.h"
#include "features/order/domain/repositories/order_repository_interface.h"
#include "features/order/domain/services/order_service_interface.h"
#include "features/order/helpers/order_printing.h"
#include "features/print_job/helpers/dispatched_caixa_printing.h"
#include "features/print_job/helpers/dispatched_table_printing.h"
#include "features/print_template/controllers/print_template_controller.h"
#include "features/print_template/domain/repositories/print_template_repository_interface.h"
#include "features/print_template/domain/services/print_template_service_interface.h"
#include "features/printer/controllers/printer_controller.h"
#include "features/printer/domain/repositories/printer_repository.h"
#include "features/profile/controllers/advanced_print_controller.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/profile/domain/repositories/profile_repository_interface.h"
#include "features/profile/domain/services/profile_service_interface.h"
#include "features/restaurant/controllers/restaurant_controller.h"
#include "features/restaurant/domain/repositories/restaurant_repository_interface.h"
#include "features/restaurant/domain/services/restaurant_service_interface.h"
#include "features/splash/controllers/splash_controller.h"
#include "features/splash/domain/repositories/splash_repository_interface.h"
#include "features/splash/domain/services/splash_service_interface.h"
#include "features/stock/controllers/manual_entry_controller.h"
#include "features/stock/controllers/stock_balance_controller.h"
#include "features/stock/controllers/stock_controller.h"
#include "features/stock/controllers/stock_entry_controller.h"
#include "features/stock/domain/repositories/stock_balance_repository_interface.h"
#include "features/stock/domain/repositories/stock_repository_interface.h"
#include "features/stock/domain/services/stock_balance_service_interface.h"
#include "features/stock/domain/services/stock_service_interface.h"
#include "features/table/domain/models/table_order_item.h"
#include "features/update/controllers/auto_update_controller.h"
#include "helper/get_di.h"
#include "helper/route_helper.h"
#include "interface/caixa_printing.h"
#include "interface/fiscal_settings_source.h"
#include "support/event_loop.h"
#include "support/task_runner.h"
#include "support/wiring_fixture.h"

namespace AppWiringTest {

namespace {

struct Named {
    std::type_index type;
    const char* name;
};

#define NAMED(T)      \
    Named {           \
        typeid(T), #T \
    }

// What the start builds, in the order it builds it: the repositories of the features with a
// repository, a service and a controller, then their services in the same order, then the objects
// that live from the start. A subsystem that arrives takes its place here.
const QList<Named>& startOrder() {
    static const QList<Named> order{
        NAMED(AuthRepositoryInterface),
        NAMED(AddonRepositoryInterface),
        NAMED(AddonGroupRepositoryInterface),
        NAMED(FlavorGroupRepositoryInterface),
        NAMED(ProfileRepositoryInterface),
        NAMED(SplashRepositoryInterface),
        NAMED(CategoryRepositoryInterface),
        NAMED(DeliverymanRepositoryInterface),
        NAMED(EmployeeRepositoryInterface),
        NAMED(PrintTemplateRepositoryInterface),
        NAMED(StockRepositoryInterface),
        NAMED(StockBalanceRepositoryInterface),
        NAMED(ExpenseRepositoryInterface),
        NAMED(CrediarioRepositoryInterface),
        NAMED(FiscalRepositoryInterface),
        NAMED(LanguageRepositoryInterface),
        NAMED(OrderRepositoryInterface),
        NAMED(RestaurantRepositoryInterface),
        NAMED(ForgotPasswordRepositoryInterface),
        NAMED(AuthServiceInterface),
        NAMED(AddonServiceInterface),
        NAMED(AddonGroupServiceInterface),
        NAMED(FlavorGroupServiceInterface),
        NAMED(ProfileServiceInterface),
        NAMED(SplashServiceInterface),
        NAMED(CategoryServiceInterface),
        NAMED(DeliverymanServiceInterface),
        NAMED(EmployeeServiceInterface),
        NAMED(PrintTemplateServiceInterface),
        NAMED(StockServiceInterface),
        NAMED(StockBalanceServiceInterface),
        NAMED(ExpenseServiceInterface),
        NAMED(CrediarioServiceInterface),
        NAMED(FiscalServiceInterface),
        NAMED(LanguageServiceInterface),
        NAMED(OrderServiceInterface),
        NAMED(RestaurantServiceInterface),
        NAMED(ForgotPasswordServiceInterface),
        NAMED(AccessControlRepository),
        NAMED(AccessControlController),
        NAMED(StockController),
        NAMED(StockEntryController),
        NAMED(ManualEntryController),
        NAMED(StockBalanceController),
        NAMED(PrinterRepository),
        NAMED(PrinterController),
        NAMED(PrintTemplateController),
        NAMED(FiscalController),
        NAMED(NavCustomizationController),
        NAMED(HomeViewPreferenceController),
        NAMED(AdvancedPrintController),
        NAMED(DeviceSessionController),
    };
    return order;
}

// The names of the listed types in the order they came into being; others are left out, so the
// order holds whatever else a new subsystem makes in between.
QStringList createdInOrder(const QList<Named>& listed) {
    QStringList out;
    for (const std::type_index& type : Get::creationLog()) {
        for (const Named& n : listed)
            if (n.type == type) out.append(QString::fromLatin1(n.name));
    }
    return out;
}

QStringList names(const QList<Named>& listed) {
    QStringList out;
    for (const Named& n : listed) out.append(QString::fromLatin1(n.name));
    return out;
}

}  // namespace

class TestAppWiring : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() {
        RouteHelper::clearRoutes();
        Get::reset();
    }

    void theStartBuildsItsObjectsInOrder() {
        WiringFixture wiring;
        QVERIFY(wiring.ready());
        AppWiring::registerObjects();
        QCOMPARE(createdInOrder(startOrder()), names(startOrder()));
        // The printer controller's start loads end before the objects go.
        QVERIFY(wiring.settle());
    }

    // Controllers registered for their first lookup come into being there, not at start; the
    // window's first build makes the theme and the language.
    void firstLookupControllersWaitForIt_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("createdAtStart");
        QTest::newRow("ThemeController") << "ThemeController" << false;
        QTest::newRow("LocalizationController") << "LocalizationController" << false;
        QTest::newRow("ProfileController") << "ProfileController" << false;
        QTest::newRow("SplashController") << "SplashController" << false;
        QTest::newRow("AutoUpdateController") << "AutoUpdateController" << false;
        QTest::newRow("EmployeeController") << "EmployeeController" << false;
        QTest::newRow("OrderController") << "OrderController" << false;
        QTest::newRow("RestaurantController") << "RestaurantController" << false;
        QTest::newRow("ForgotPasswordController") << "ForgotPasswordController" << false;
        QTest::newRow("NavCustomizationController") << "NavCustomizationController" << true;
        QTest::newRow("DeviceSessionController") << "DeviceSessionController" << true;
        QTest::newRow("PrinterController") << "PrinterController" << true;
        QTest::newRow("FiscalController") << "FiscalController" << true;
        QTest::newRow("CrediarioController") << "CrediarioController" << false;
        QTest::newRow("StockController") << "StockController" << true;
        QTest::newRow("StockEntryController") << "StockEntryController" << true;
        QTest::newRow("ManualEntryController") << "ManualEntryController" << true;
        QTest::newRow("ExpenseController") << "ExpenseController" << false;
        QTest::newRow("DespesaReportController") << "DespesaReportController" << false;
        QTest::newRow("StockBalanceController") << "StockBalanceController" << true;
    }
    void firstLookupControllersWaitForIt() {
        QFETCH(QString, name);
        QFETCH(bool, createdAtStart);
        WiringFixture wiring;
        QVERIFY(wiring.ready());
        AppWiring::registerObjects();
        const QList<Named> controllers{
            NAMED(ThemeController),          NAMED(LocalizationController),
            NAMED(ProfileController),        NAMED(SplashController),
            NAMED(AutoUpdateController),     NAMED(EmployeeController),
            NAMED(OrderController),          NAMED(RestaurantController),
            NAMED(ForgotPasswordController), NAMED(NavCustomizationController),
            NAMED(DeviceSessionController),  NAMED(PrinterController),
            NAMED(FiscalController),         NAMED(CrediarioController),
            NAMED(StockController),          NAMED(StockEntryController),
            NAMED(ManualEntryController),    NAMED(ExpenseController),
            NAMED(DespesaReportController),  NAMED(StockBalanceController),
        };
        QCOMPARE(createdInOrder(controllers).contains(name), createdAtStart);
        QVERIFY(wiring.settle());
    }

    void everyLookupGivesTheOneInstance() {
        WiringFixture wiring;
        QVERIFY(wiring.ready());
        AppWiring::registerObjects();
        auto* service = &Get::find<OrderServiceInterface>();
        QCOMPARE(&Get::find<OrderServiceInterface>(), service);
        auto* orders = &Get::find<OrderController>();
        QCOMPARE(&Get::find<OrderController>(), orders);
        QCOMPARE(static_cast<RunningOrdersRefresh*>(orders), Get::tryFind<RunningOrdersRefresh>());
        auto* profile = &Get::find<ProfileController>();
        QCOMPARE(static_cast<ProfileLoader*>(profile), Get::tryFind<ProfileLoader>());
        QCOMPARE(&Get::find<NavCustomizationController>(),
                 &Get::find<NavCustomizationController>());
        QVERIFY(wiring.settle());
    }

    // Printing answers the cash register's receipts and reads the fiscal feature's own settings
    // and guard: a product without its NCM holds an order's print back while emission is on.
    void printingReachesTheCashRegisterAndTheFiscalFeature() {
        WiringFixture wiring;
        QVERIFY(wiring.ready());
        AppWiring::registerObjects();
        QVERIFY(dynamic_cast<DispatchedCaixaPrinting*>(Get::tryFind<CaixaPrinting>()));
        auto* settings = Get::tryFind<FiscalSettingsSource>();
        QVERIFY(settings);
        FiscalController& fiscal = Get::find<FiscalController>();
        QVERIFY(wiring.settle());
        OrderDetailsModel withoutNcm;
        withoutNcm.foodId = 7;
        fiscal.setEnabled(false);
        QCOMPARE(settings->currentFiscalSettings()->enabled, false);
        QVERIFY(Get::find<OrderPrinting>().canPrintOrderDetails({withoutNcm}));
        fiscal.setEnabled(true);
        QCOMPARE(settings->currentFiscalSettings()->enabled, true);
        QVERIFY(!Get::find<OrderPrinting>().canPrintOrderDetails({withoutNcm}));
        // The floor and the table payment sheet print through one seam, behind the same guard.
        auto* tables = dynamic_cast<DispatchedTablePrinting*>(Get::tryFind<TablePrinting>());
        QVERIFY(tables);
        auto tableLine = std::make_shared<TableOrderItem>();
        tableLine->productId = 7;
        QVERIFY(!tables->canPrintTableOrderItems({tableLine}));
        fiscal.setEnabled(false);
        QVERIFY(tables->canPrintTableOrderItems({tableLine}));
        // The movements' reprint asks the same printers and the same order service.
        CaixaPrinting& caixa = Get::find<CaixaPrinting>();
        QVERIFY(!caixa.defaultPrinter());
        QCOMPARE(awaitTask(caixa.reprintOrder(987654)), CaixaOrderReprint::orderNotFound);
        QVERIFY(wiring.settle());
    }

    void theRouteTableHoldsTheScreensThatExist() {
        WiringFixture wiring;
        QVERIFY(wiring.ready());
        AppWiring::registerObjects();
        AppWiring::registerRoutes();
        // The supervisor authorisation asks through the dialog, not the "no prompt" refusal.
        QVERIFY(dynamic_cast<AuthorizationDialogPrompt*>(Get::tryFind<AuthorizationPrompt>()));
        QStringList paths;
        for (const RouteEntry& e : RouteHelper::routes()) paths.append(e.path);
        QCOMPARE(paths, QStringList({"/",
                                     "/splash",
                                     "/language",
                                     "/sign-in",
                                     "/verification",
                                     "/main",
                                     "/forgot-password",
                                     "/reset-password",
                                     "/order-details",
                                     "/profile",
                                     "/order-history",
                                     "/update-profile",
                                     "/notification",
                                     "/bank-info",
                                     "/wallet",
                                     "/withdraw-history",
                                     "/restaurant",
                                     "/campaign",
                                     "/campaign-details",
                                     "/product",
                                     "/add-product",
                                     "/categories",
                                     "/sub-categories",
                                     "/restaurant-settings",
                                     "/addons",
                                     "/flavor-groups",
                                     "/product-details",
                                     "/delivery-man",
                                     "/add-delivery-man",
                                     "/delivery-man-details",
                                     "/terms-and-condition",
                                     "/privacy-policy",
                                     "/update",
                                     "/chat-screen",
                                     "/chat-list-screen",
                                     "/restaurant-registration",
                                     "/coupon",
                                     "/expense",
                                     "/payment",
                                     "/success",
                                     "/announcement",
                                     "/transaction-report",
                                     "/order-report",
                                     "/food-report",
                                     "/campaign-report",
                                     "/disbursement",
                                     "/withdraw-method",
                                     "/add-withdraw-method",
                                     "/payment-history",
                                     "/reports",
                                     "/disbursement-menu",
                                     "/customer-review",
                                     "/review-reply",
                                     "/printer-management",
                                     "/comprovantes-settings",
                                     "/print-points",
                                     "/printer-sharing",
                                     "/impressoras-web",
                                     "/print-template",
                                     "/fiscal",
                                     "/fiscal-default-config",
                                     "/fiscal-inutilizacao",
                                     "/fiscal-pending-documents",
                                     "/fiscal-report",
                                     "/ncm-verification",
                                     "/tables",
                                     "/employee",
                                     "/access-control",
                                     "/access-authorization-report",
                                     "/print-job-report",
                                     "/add-employee",
                                     "/customer",
                                     "/add-customer",
                                     "/stock",
                                     "/stock-history",
                                     "/stock-entry",
                                     "/stock-balance",
                                     "/stock-balance-create",
                                     "/stock-balance-summary",
                                     "/crediario",
                                     "/caixa",
                                     "/ifood-conectar",
                                     "/catalogo-online",
                                     "/catalogo-online-produtos",
                                     "/catalogo-online-horario",
                                     "/catalogo-online-opcoes-entrega",
                                     "/catalogo-online-opcoes-pedido",
                                     "/device-sessions",
                                     "/commission-report",
                                     "/tax-report-hub",
                                     "/delivery-fee",
                                     "/caixa-abertura",
                                     "/caixa-fechamento",
                                     "/caixa-movimentos",
                                     "/caixa-historico",
                                     "/table-order",
                                     "/delivery-order"}));
        QVERIFY(wiring.settle());
    }

    // The menu's "Crediário" opens the credit accounts; the tables and the counter sell on credit
    // through the same controller.
    void customerCreditIsReachedFromTheMenuAndTheSeam() {
        WiringFixture wiring;
        QVERIFY(wiring.ready());
        AppWiring::registerObjects();
        AppWiring::registerRoutes();
        const PageBuilder* builder = RouteHelper::builderFor(RouteHelper::crediario);
        QVERIFY(builder);
        std::unique_ptr<QWidget> screen((*builder)({}, {}));
        QVERIFY(qobject_cast<CrediarioScreen*>(screen.get()));
        QVERIFY(dynamic_cast<CrediarioCreditAccounts*>(Get::tryFind<CreditAccounts>()));
        screen.reset();
        QVERIFY(wiring.settle());
    }

    // The main menu's entries of the menu options open their screens through the route table.
    void theMenuOptionEntriesReachTheirScreens() {
        WiringFixture wiring;
        QVERIFY(wiring.ready());
        AppWiring::registerObjects();
        AppWiring::registerRoutes();
        MainMenuFacts facts;
        facts.isLoggedIn = true;
        facts.canAccess = [](const QString&) { return true; };
        facts.ownerHasRestaurant = true;
        facts.foodSection = true;
        QStringList reached;
        for (const MenuSection& section : MainMenu::shown(facts, QString())) {
            for (const MenuModel& entry : section.items) {
                if (entry.route != RouteHelper::addons && entry.route != RouteHelper::flavorGroups)
                    continue;
                const PageBuilder* builder = RouteHelper::builderFor(entry.route);
                QVERIFY(builder);
                std::unique_ptr<QWidget> screen((*builder)({}, {}));
                QVERIFY(entry.route == RouteHelper::addons
                            ? qobject_cast<AddonScreen*>(screen.get()) != nullptr
                            : qobject_cast<FlavorGroupScreen*>(screen.get()) != nullptr);
                reached.append(entry.route);
            }
        }
        QCOMPARE(reached, QStringList({"/addons", "/flavor-groups"}));
        // The screens' first loads (the product pages run one after another) end before the
        // wiring goes.
        QVERIFY(wiring.settle());
    }

    void theMainMenuEntryOfTheCategoriesOpensTheCategoryScreen() {
        WiringFixture wiring;
        QVERIFY(wiring.ready());
        AppWiring::registerObjects();
        AppWiring::registerRoutes();
        MainMenuFacts facts;
        facts.isLoggedIn = true;
        facts.canAccess = [](const QString&) { return true; };
        QString route;
        for (const MenuSection& section : MainMenu::sections(facts))
            for (const MenuModel& entry : section.items)
                if (entry.module == QStringLiteral("food") && entry.route.startsWith("/categ"))
                    route = entry.route;
        QCOMPARE(route, QStringLiteral("/categories"));
        const PageBuilder* builder = RouteHelper::builderFor(RouteHelper::parse(route).path);
        QVERIFY(builder);
        std::unique_ptr<QWidget> screen((*builder)(RouteParams(), QVariant()));
        auto* categories = qobject_cast<CategoryScreen*>(screen.get());
        QVERIFY(categories);
        QVERIFY(!categories->args().parentCategory);
        QVERIFY(!categories->args().pickerMode);
        QVERIFY(!categories->args().multiSelect);
        // The screen's first load ends before the wiring goes.
        QVERIFY(wiring.settle());
        screen.reset();
        EventLoop::runQueued();
    }
};

// The macro stays with this file: the files compiled beside it as one source must not see it.
#undef NAMED

}  // namespace AppWiringTest

QTEST_MAIN(AppWiringTest::TestAppWiring)
#include "tst_app_wiring.moc"
