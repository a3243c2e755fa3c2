/*
 * Checks which entries the main menu shows, what a tap on each does, and what happens once the
 * entry's screen is left or a log-out is answered. The first tests build a MainMenuFacts by hand,
 * pass it to MainMenu::shown with a search text and compare section headings and entry titles. The
 * later ones use controllers, a navigator and runMenuEntry, which share registered objects, routes
 * and a remembered opener route; cleanup() clears these after each test. Data rows feed the tests
 * whose function has a twin ending in _data.
 */
#include <QtTest>

#include "features/auth/auth_registration.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/dashboard/controllers/nav_customization_controller.h"
#include "features/dashboard/dashboard_registration.h"
#include "features/menu/helpers/main_menu.h"
#include "features/menu/helpers/menu_actions.h"
#include "features/profile/controllers/advanced_print_controller.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/profile/profile_registration.h"
#include "helper/get_di.h"
#include "helper/navigation/navigator.h"
#include "helper/route_helper.h"
#include "support/program_assets.h"
#include "support/task_runner.h"
#include "support/wiring_fixture.h"
#include "util/app_constants.h"
#include "util/messages.h"

namespace MainMenuTest {

namespace {

// An owner allowed everything, with the default three slots, but with no restaurant facts set.
// That is the state before the profile is loaded; ownerWithRestaurant() adds the rest.
MainMenuFacts ownerFacts() {
    MainMenuFacts facts;
    facts.canAccess = [](const QString&) { return true; };
    facts.isLoggedIn = true;
    facts.slotIds = {QStringLiteral("home"), QStringLiteral("tables"), QStringLiteral("caixa")};
    return facts;
}

// The id matters: the tests expect iFood to be open for restaurant 8 and only announced for the
// default 10.
MainMenuFacts ownerWithRestaurant(qint64 id = 10) {
    MainMenuFacts facts = ownerFacts();
    facts.ownerHasRestaurant = true;
    facts.restaurantId = id;
    facts.foodSection = true;
    facts.selfDeliverySystem = 1;
    return facts;
}

// The lambda captures the list by value because it is kept in the returned facts and called after
// the parameter is gone. Restaurant facts stay unset, as for an owner without a loaded profile.
MainMenuFacts employeeWith(const QStringList& modules) {
    MainMenuFacts facts = ownerFacts();
    facts.isEmployee = true;
    facts.canAccess = [modules](const QString& module) { return modules.contains(module); };
    // Slots away from the entries the module rows look at, so only the modules decide them.
    facts.slotIds = {QStringLiteral("reviews"), QStringLiteral("campaign"),
                     QStringLiteral("coupon")};
    return facts;
}

// Flattens the sections into one list, in display order, so a test can compare entries without
// caring which section holds them.
QStringList titles(const QList<MenuSection>& sections) {
    QStringList out;
    for (const MenuSection& s : sections)
        for (const MenuModel& m : s.items) out.append(m.title);
    return out;
}

// A section without a title is written as "-", so it still takes its place in the compared list.
QStringList headings(const QList<MenuSection>& sections) {
    QStringList out;
    for (const MenuSection& s : sections) out.append(s.title.value_or(QStringLiteral("-")));
    return out;
}

// Returns the first entry with exactly this title, or null. The pointer leads into the given list,
// so it is valid only while that list lives and is not changed.
const MenuModel* find(const QList<MenuSection>& sections, const QString& title) {
    for (const MenuSection& s : sections)
        for (const MenuModel& m : s.items)
            if (m.title == title) return &m;
    return nullptr;
}

}  // namespace

class TestMainMenu : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this once before the first test, so the texts are in place for all of them.
    void initTestCase() { ProgramAssets::installTexts(); }
    // Qt Test calls this after each test and each data row, also when one has failed. Without it,
    // a remembered opener route, registered routes or objects would reach the next row.
    void cleanup() {
        MenuSheetOrigin::forget();
        RouteHelper::clearRoutes();
        Get::reset();
    }

    // Every entry of an owner with a restaurant, the default slots and the optional entries on.
    void theOwnersWholeMenu() {
        // Restaurant 8 is used so that iFood is a working entry; the lines below switch on the
        // entries that are off by default.
        MainMenuFacts facts = ownerWithRestaurant(8);
        facts.advancedPrint = true;
        facts.paymentMethodsModule = true;
        facts.disbursementType = QStringLiteral("automated");
        // An empty search text leaves the menu unfiltered.
        const QList<MenuSection> sections = MainMenu::shown(facts, QString());
        // The final "-" is the untitled section at the end of the menu. Delivery, Mesas and Caixa
        // (PDV) are missing from the titles below, as the default slots hold them.
        QCOMPARE(headings(sections),
                 QStringList({"Perfil", "Vendas & PDV", "Cardápio", "Impressão", "Fiscal",
                              "Financeiro", "Marketing", "Equipe & Clientes", "Loja", "-"}));
        QCOMPARE(titles(sections), QStringList({"Dados da empresa",
                                                "Configurações",
                                                "Histórico de pedidos",
                                                "Produtos",
                                                "Adicionar produto",
                                                "Categorias",
                                                "Complementos",
                                                "Multi Sabor",
                                                "Estoque",
                                                "Catálogo Online",
                                                "iFood",
                                                "Impressoras",
                                                "Pontos de impressão",
                                                "Comprovantes",
                                                "Compartilhamento de Impressora",
                                                "Modelo de Impressão",
                                                "Impressões Web",
                                                "Nota Fiscal",
                                                "Configuração fiscal padrão",
                                                "Inutilização de Nota Fiscal",
                                                "Notas Fiscais Pendentes",
                                                "Dados Fiscais dos Produtos",
                                                "Carteira",
                                                "Crediário",
                                                "Formas de pagamento",
                                                "Repasses",
                                                "Relatórios",
                                                "Campanhas",
                                                "Cupons",
                                                "Avaliações",
                                                "Funcionários",
                                                "Controle de Acesso",
                                                "Clientes",
                                                "Entregadores",
                                                "Conversas",
                                                "Taxas de Entrega por Bairro",
                                                "Política de privacidade",
                                                "Termos e condições",
                                                "Sair"}));
        // The pointers from find() are used here without a null check. The title comparison above
        // has already ended the test if one of these entries is missing.
        const MenuModel* addFood = find(sections, "Adicionar produto");
        QCOMPARE(addFood->route, QStringLiteral("/add-product?data=null"));
        QCOMPARE(addFood->subtitle, std::optional<QString>("Produtos • Preços • Fotos"));
        QCOMPARE(find(sections, "Dados da empresa")->screen, MenuDirectScreen::dadosEmpresa);
        QCOMPARE(find(sections, "Dados da empresa")->subtitle,
                 std::optional<QString>("Loja • Formas de pagamento • Senha • Cadastro"));
        QCOMPARE(find(sections, "Sair")->isLogout, true);
        QCOMPARE(find(sections, "Sair")->subtitle, std::nullopt);
        QCOMPARE(find(sections, "iFood")->comingSoon, false);
        QCOMPARE(find(sections, "iFood")->route, QStringLiteral("/ifood-conectar"));
    }

    // The items the bar holds leave the menu; the others stay.
    void entriesInASlotAreLeftOut_data() {
        QTest::addColumn<QStringList>("slots");
        QTest::addColumn<QStringList>("absent");
        QTest::addColumn<QStringList>("present");
        // Slot ids and entry titles differ: "home" removes "Delivery", "tables" removes "Mesas"
        // and "caixa" removes "Caixa (PDV)".
        QTest::newRow("defaults") << QStringList({"home", "tables", "caixa"})
                                  << QStringList({"Delivery", "Mesas", "Caixa (PDV)"})
                                  << QStringList({"Carteira", "Histórico de pedidos"});
        // Putting the wallet in the third slot removes "Carteira" and brings "Caixa (PDV)" back,
        // since no slot holds it any more.
        QTest::newRow("wallet in place of caixa")
            << QStringList({"home", "tables", "wallet"}) << QStringList({"Carteira", "Mesas"})
            << QStringList({"Caixa (PDV)"});
        // With none of the defaults in a slot, all three of their entries return to the menu.
        QTest::newRow("settings, products, printers")
            << QStringList({"configuracoes", "produtos", "printer"})
            << QStringList({"Configurações", "Produtos", "Impressoras"})
            << QStringList({"Delivery", "Mesas", "Caixa (PDV)"});
        QTest::newRow("reports, coupons, chat")
            << QStringList({"reports", "coupon", "conversation"})
            << QStringList({"Relatórios", "Cupons", "Conversas"})
            << QStringList({"Campanhas", "Avaliações"});
        QTest::newRow("orders, categories, add-ons")
            << QStringList({"orders", "categories", "addons"})
            << QStringList({"Histórico de pedidos", "Categorias", "Complementos"})
            << QStringList({"Multi Sabor"});
    }
    void entriesInASlotAreLeftOut() {
        QFETCH(QStringList, slots);
        QFETCH(QStringList, absent);
        QFETCH(QStringList, present);
        MainMenuFacts facts = ownerWithRestaurant();
        // Exactly three ids are read, so each row must supply at least three; a shorter list would
        // be indexed past its end.
        facts.slotIds = {slots[0], slots[1], slots[2]};
        const QStringList shown = titles(MainMenu::shown(facts, QString()));
        // The title is passed as the failure message, as the loop would otherwise not tell which
        // entry was wrong.
        for (const QString& title : absent) QVERIFY2(!shown.contains(title), qPrintable(title));
        for (const QString& title : present) QVERIFY2(shown.contains(title), qPrintable(title));
    }

    void anEmployeeSeesTheModulesOfTheRole_data() {
        QTest::addColumn<QStringList>("modules");
        QTest::addColumn<QStringList>("absent");
        QTest::addColumn<QStringList>("present");
        // With an empty list canAccess answers false for each module, so whatever is still present
        // does not depend on that answer.
        QTest::newRow("no modules")
            << QStringList()
            << QStringList({"Estoque", "Histórico de pedidos", "Nota Fiscal", "Funcionários",
                            "Catálogo Online", "iFood", "Comprovantes"})
            // Modules the opened screens test themselves, and entries without a module.
            << QStringList({"Relatórios", "Produtos", "Categorias", "Complementos", "Multi Sabor",
                            "Pontos de impressão", "Caixa (PDV)", "Meus dados", "Configurações",
                            "Taxas de Entrega por Bairro", "Sair"});
        // One module can open one entry while others stay hidden: "stock" gives "Estoque" and
        // "order" gives "Histórico de pedidos", but the fiscal entry needs its own.
        QTest::newRow("stock and orders")
            << QStringList({"stock", "order"}) << QStringList({"Nota Fiscal", "Crediário"})
            << QStringList({"Estoque", "Histórico de pedidos"});
        // A single module can govern several entries, here both the invoices and the products'
        // fiscal data.
        QTest::newRow("fiscal") << QStringList({"fiscal"}) << QStringList({"Estoque"})
                                << QStringList({"Nota Fiscal", "Dados Fiscais dos Produtos"});
    }
    void anEmployeeSeesTheModulesOfTheRole() {
        QFETCH(QStringList, modules);
        QFETCH(QStringList, absent);
        QFETCH(QStringList, present);
        const QStringList shown = titles(MainMenu::shown(employeeWith(modules), QString()));
        for (const QString& title : absent) QVERIFY2(!shown.contains(title), qPrintable(title));
        for (const QString& title : present) QVERIFY2(shown.contains(title), qPrintable(title));
    }

    // Who is signed in decides some entries by themselves.
    void entriesOfTheOwnerAndTheEmployee() {
        // The owner's profile not loaded yet: no product form, delivery men or chat, and iFood is
        // announced only.
        const QList<MenuSection> noProfile = MainMenu::shown(ownerFacts(), QString());
        // The title serves twice: it converts to the QString that find() takes, and as a plain C
        // string it is the failure message.
        for (const char* title : {"Adicionar produto", "Entregadores", "Conversas"})
            QVERIFY2(!find(noProfile, title), title);
        QVERIFY(find(noProfile, "iFood")->comingSoon);

        // An employee always has delivery men and chat, never the product form, the payment
        // methods or the disbursements, and iFood only announced.
        MainMenuFacts employee = employeeWith({"deliveryman", "chat", "catalogo_online"});
        // Both facts are switched on although their entries must be missing below. Their absence
        // then comes from the employee role and not from a fact left at its default.
        employee.paymentMethodsModule = true;
        employee.disbursementType = QStringLiteral("automated");
        const QList<MenuSection> staff = MainMenu::shown(employee, QString());
        QVERIFY(find(staff, "Entregadores"));
        QVERIFY(find(staff, "Conversas"));
        QVERIFY(find(staff, "Meus dados"));
        for (const char* title : {"Adicionar produto", "Formas de pagamento", "Repasses"})
            QVERIFY2(!find(staff, title), title);
        // The employee has the "catalogo_online" module, so the entry is shown, but it is still
        // just an announcement.
        QVERIFY(find(staff, "iFood")->comingSoon);

        // A restaurant without its own delivery has no delivery men; any restaurant but 8 an
        // announced iFood; a restaurant whose products section is off a blocked product form.
        MainMenuFacts owner = ownerWithRestaurant(10);
        // ownerWithRestaurant() sets this to 1, so it is turned off here to make the delivery men
        // disappear.
        owner.selfDeliverySystem = 0;
        owner.foodSection = false;
        const QList<MenuSection> store = MainMenu::shown(owner, QString());
        QVERIFY(!find(store, "Entregadores"));
        QVERIFY(find(store, "iFood")->comingSoon);
        // A blocked entry stays in the menu and is marked, unlike the delivery men, who are left
        // out altogether.
        QVERIFY(find(store, "Adicionar produto")->isBlocked);
        // An unknown products section does not block the form; an explicit false does.
        owner.foodSection = std::nullopt;
        // The pointer leads into a temporary list, which lives until the end of this whole
        // expression. Storing the pointer and reading it in a later statement would leave it
        // dangling.
        QVERIFY(!find(MainMenu::shown(owner, QString()), "Adicionar produto")->isBlocked);

        // Off by default: the advanced printing entries, the payment methods, the disbursements.
        const QStringList plain = titles(MainMenu::shown(ownerWithRestaurant(), QString()));
        for (const char* title : {"Compartilhamento de Impressora", "Modelo de Impressão",
                                  "Impressões Web", "Formas de pagamento", "Repasses"})
            QVERIFY2(!plain.contains(title), title);
    }

    void searchIgnoresAccentsAndCase_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("headings");
        QTest::addColumn<QStringList>("titles");
        // "Notas Fiscais Pendentes" and "Dados Fiscais dos Produtos" are rightly not expected:
        // "fiscais" does not contain "fiscal".
        const QStringList fiscal{"Nota Fiscal", "Configuração fiscal padrão",
                                 "Inutilização de Nota Fiscal"};
        QTest::newRow("fiscal") << "fiscal" << QStringList({"Fiscal"}) << fiscal;
        QTest::newRow("FISCAL") << "FISCAL" << QStringList({"Fiscal"}) << fiscal;
        // Covers three things at once: the spaces around the text, the capital letter and the
        // accent are all ignored.
        QTest::newRow("físcal") << "  Físcal " << QStringList({"Fiscal"}) << fiscal;
        // The reverse of the row above: here the text has no accents and the title has them.
        QTest::newRow("configuracao") << "configuracao" << QStringList({"Fiscal"})
                                      << QStringList({"Configuração fiscal padrão"});
        // Neither word occurs in "Multi Sabor" itself, so the match has to come from the entry's
        // subtitle.
        QTest::newRow("subtitle") << "pizza meio" << QStringList({"Cardápio"})
                                  << QStringList({"Multi Sabor"});
        // Each word must be found, though not side by side. "Histórico de pedidos" holds just one
        // of the two and is left out.
        QTest::newRow("words in any order")
            << "mesa pedidos" << QStringList({"Vendas & PDV"}) << QStringList({"Mesas"});
        // No heading is expected either: a section with no matching entry is dropped rather than
        // shown empty.
        QTest::newRow("no match") << "xyzzy" << QStringList() << QStringList();
    }
    void searchIgnoresAccentsAndCase() {
        QFETCH(QString, query);
        QFETCH(QStringList, headings);
        QFETCH(QStringList, titles);
        MainMenuFacts facts = ownerWithRestaurant();
        // The wallet takes the place of the tables, so that "Mesas" is in the menu for the "mesa
        // pedidos" row to find. With the default slots it would be left out before the search.
        facts.slotIds = {QStringLiteral("home"), QStringLiteral("wallet"), QStringLiteral("caixa")};
        const QList<MenuSection> sections = MainMenu::shown(facts, query);
        // The helpers need the namespace here because QFETCH has declared local variables with the
        // same names, which hide them.
        QCOMPARE(MainMenuTest::headings(sections), headings);
        QCOMPARE(MainMenuTest::titles(sections), titles);
    }

    // Restaurant 10 gives an announced iFood and the products section switched off gives a blocked
    // form, so one menu offers all four kinds of tap.
    void whatATapDoes() {
        MainMenuFacts facts = ownerWithRestaurant(10);
        facts.foodSection = false;
        const QList<MenuSection> sections = MainMenu::shown(facts, QString());
        QCOMPARE(MainMenu::tapOf(*find(sections, "iFood")), MenuTap::comingSoon);
        QCOMPARE(MainMenu::tapOf(*find(sections, "Adicionar produto")), MenuTap::blocked);
        QCOMPARE(MainMenu::tapOf(*find(sections, "Sair")), MenuTap::logout);
        QCOMPARE(MainMenu::tapOf(*find(sections, "Estoque")), MenuTap::open);
    }

    // The facts of the program's own controllers: the employee's modules and stored slots.
    void factsComeFromTheControllers() {
        // The session, the modules and the slot are stored before the features are registered and
        // the start objects created. Whatever the controllers read on creation is therefore
        // already there.
        WiringFixture wiring;
        QVERIFY(wiring.ready());
        wiring.signIn(QStringLiteral("token"), QStringLiteral("vendor_employee"));
        // The modules are stored as the text of a JSON array, here with one element.
        wiring.store().setString(AppConstants::employeeModulesKey, QStringLiteral("[\"stock\"]"));
        wiring.store().setString(AppConstants::navSlot1Key, QStringLiteral("wallet"));
        registerAuth();
        registerProfile();
        registerDashboard();
        Get::createStartObjects();
        MainMenuOwners owners;
        owners.auth = Get::tryFind<AuthController>();
        owners.profile = Get::tryFind<ProfileController>();
        owners.nav = Get::tryFind<NavCustomizationController>();
        owners.advancedPrint = Get::tryFind<AdvancedPrintController>();
        const MainMenuFacts facts = MainMenuFacts::of(owners);
        QVERIFY(facts.isEmployee);
        QVERIFY(facts.isLoggedIn);
        QVERIFY(facts.canAccess(QStringLiteral("stock")));
        // "fiscal" is not in the stored list, so this shows that the answer comes from the list
        // and is not simply true for an employee.
        QVERIFY(!facts.canAccess(QStringLiteral("fiscal")));
        // The key for slot 1 fills index 1, the middle slot of the three.
        QCOMPARE(facts.slotIds[1], QStringLiteral("wallet"));
        QVERIFY(!facts.ownerHasRestaurant);
        QVERIFY(!facts.advancedPrint);
    }

    // Back from what an entry opened, the menu opens again; a feature that replaced the
    // dashboard's route leaves it closed.
    void theMenuComesBackAfterTheEntrysScreen() {
        // The lease is declared after the navigator and so is destroyed before it, which keeps the
        // lent object alive for as long as it is lent.
        Navigator navigator;
        Get::Lease lease = Get::lend<NavigatorInterface>(navigator);
        // The opener's route has to be current before it is remembered: the menu may come back
        // only when this same route is current again.
        navigator.offAllNamed(QStringLiteral("/"));
        MenuSheetOrigin::remember(navigator.currentRoute());
        int reopened = 0;
        MenuEntryActions actions;
        actions.reopenMenu = [&reopened] { ++reopened; };
        MenuModel stock;
        stock.title = QStringLiteral("Estoque");
        stock.route = QStringLiteral("/stock");
        // Started but not waited for, because the task does not end until the opened screen is
        // left. Waiting here would never get to the back() below.
        auto run = startTask(runMenuEntry(stock, actions));
        // Keeps the event loop running until the route has changed, as the task may need it to get
        // there.
        QTRY_COMPARE(navigator.currentRoute(), QStringLiteral("/stock"));
        // While the entry's screen is on top the current route is "/stock", not the remembered
        // "/", so the menu must not reopen.
        QVERIFY(!menuPodeReabrir());
        navigator.back();
        // Leaving the screen ends the task, and the reopening is part of it, so the counter can be
        // read once wait() returns.
        QVERIFY(run.wait());
        QCOMPARE(reopened, 1);

        // The entry's screen replaced everything: the route is no longer the opener's.
        auto replaced = startTask(runMenuEntry(stock, actions));
        QTRY_COMPARE(navigator.currentRoute(), QStringLiteral("/stock"));
        // Drops both "/" and "/stock". The waiting entry still ends, but it finds "/sign-in" as
        // the current route, so the counter stays at 1.
        navigator.offAllNamed(QStringLiteral("/sign-in"));
        QVERIFY(replaced.wait());
        QCOMPARE(reopened, 1);
    }

    void theLogOutAsksThenSignsOutToTheSignIn_data() {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("confirmed") << true;
        QTest::newRow("cancelled") << false;
    }
    void theLogOutAsksThenSignsOutToTheSignIn() {
        QFETCH(bool, confirm);
        WiringFixture wiring;
        QVERIFY(wiring.ready());
        wiring.signIn(QStringLiteral("token"));
        registerAuth();
        // Gives the fixture's navigator a current route, as if the dashboard were open when the
        // log-out is tapped.
        wiring.navigator().stack = {QStringLiteral("/")};
        int asked = 0;
        MenuEntryActions actions;
        // The captures belong to the closure and not to the coroutine's frame, so the closure must
        // live until the awaited answer has been given.
        actions.confirmLogout = [&asked, confirm]() -> QCoro::Task<bool> {
            ++asked;
            co_return confirm;
        };
        MenuModel logout;
        logout.isLogout = true;
        awaitTask(runMenuEntry(logout, actions));
        QCOMPARE(asked, 1);
        // The token is gone when confirmed and still there when cancelled, hence the negated flag.
        QCOMPARE(wiring.secrets().values.contains(AppConstants::tokenKey), !confirm);
        // A confirmed log-out replaces the whole stack, so back cannot return to the dashboard; a
        // cancelled one makes no such call.
        QCOMPARE(wiring.navigator().routesOf("offAllNamed"),
                 confirm ? QStringList({"/sign-in"}) : QStringList());
    }

    // Nobody is signed in here, as signIn() is not called. The entry then skips the question and
    // opens the sign-in with toNamed, on top of the stack instead of replacing it.
    void theLogOutOfNobodyGoesStraightToTheSignIn() {
        WiringFixture wiring;
        QVERIFY(wiring.ready());
        registerAuth();
        int asked = 0;
        MenuEntryActions actions;
        // The callback is set although it should not run; the counter is what proves that it was
        // not asked.
        actions.confirmLogout = [&asked]() -> QCoro::Task<bool> {
            ++asked;
            co_return true;
        };
        MenuModel logout;
        logout.isLogout = true;
        awaitTask(runMenuEntry(logout, actions));
        QCOMPARE(asked, 0);
        QCOMPARE(wiring.navigator().routesOf("toNamed"), QStringList({"/sign-in"}));
    }
};

}  // namespace MainMenuTest

// The tests need an event loop but no windows, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(MainMenuTest::TestMainMenu)
#include "tst_main_menu.moc"
