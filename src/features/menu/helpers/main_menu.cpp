/*
 * Builds the main menu as plain data and decides which entries a user sees and what a tap on one
 * means. Values are first copied from the controllers into a MainMenuFacts snapshot; sections()
 * turns that snapshot into the full ordered list, and shown() runs each entry through
 * passesFilters() and drops sections left empty. Two kinds of hiding are kept apart: sections()
 * leaves out entries by fact, such as a bottom bar slot or a missing restaurant, while
 * passesFilters() handles module permission and search. tapOf() later classifies a tapped entry by
 * its flags. Nothing is cached, so a changed controller value shows up only when a new snapshot is
 * taken.
 */
#include "features/menu/helpers/main_menu.h"

#include "features/auth/controllers/auth_controller.h"
#include "features/dashboard/controllers/nav_customization_controller.h"
#include "features/profile/controllers/advanced_print_controller.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/profile/helpers/company_data_rows.h"
#include "interface/server_config.h"
#include "util/messages.h"
#include "util/text_normalize_helper.h"

namespace {

// The text is looked up on each call, so titles built from keys are fetched again every time
// sections() runs. Keys must be Latin-1, because that is how the bytes are read.
QString menuText(const char* key) {
    return Messages::text(QString::fromLatin1(key));
}

// The parameters are taken by value and moved on, so temporaries built at the call sites are not
// copied again. The fields not set here, such as screen and the flags, keep the defaults of
// MenuModel.
MenuModel menuEntry(QString title, QString icon, std::optional<QString> module, QString route,
                    std::optional<QString> subtitle) {
    MenuModel m;
    m.title = std::move(title);
    m.icon = std::move(icon);
    m.module = std::move(module);
    m.route = std::move(route);
    m.subtitle = std::move(subtitle);
    return m;
}

// Builds an entry that opens a screen without a route name. The route stays empty because
// runMenuEntry looks at screen first and reads route only when screen is none; an entry needs one
// or the other, not both.
MenuModel menuDirectEntry(QString title, QString icon, std::optional<QString> module,
                          MenuDirectScreen screen, QString subtitle) {
    MenuModel m = menuEntry(std::move(title), std::move(icon), std::move(module), QString(),
                            std::move(subtitle));
    m.screen = screen;
    return m;
}

// The modules whose screens test the employee themselves, so the menu offers them to everyone.
bool isModuleTestedByItsScreen(const QString& module) {
    // passesFilters skips canAccess for these names. An employee whose canAccess("report") is
    // false therefore still sees the reports entry, and refusing is left to the screen it opens.
    // Adding a module here shows its entries to everyone, so its screen must do the test.
    return module == QLatin1String("food") || module == QLatin1String("addon") ||
           module == QLatin1String("print_points") || module == QLatin1String("report");
}

}  // namespace

// Each owner is tested for null by itself, so a missing controller costs only its own facts and
// the rest are still read. The authentication part has to come first, because the restaurant part
// below depends on isEmployee.
MainMenuFacts MainMenuFacts::of(const MainMenuOwners& owners) {
    MainMenuFacts facts;
    if (AuthController* auth = owners.auth) {
        facts.isEmployee = auth->isEmployee();
        facts.isLoggedIn = auth->isLoggedIn();
        // The lambda keeps the raw controller pointer and asks it at the time of the call, unlike
        // the other facts, which are copied values. A MainMenuFacts must therefore not be used
        // after its AuthController is gone.
        facts.canAccess = [auth](const QString& module) { return auth->canAccess(module); };
    } else {
        // Without an AuthController the facts describe an owner who is not logged in, and every
        // module passes. Leaving canAccess unset instead would hide most entries that name a
        // module, since passesFilters treats an empty function as a refusal.
        facts.canAccess = [](const QString&) { return true; };
    }
    // For an employee the profile is not read, so ownerHasRestaurant stays false and the three
    // restaurant values stay unset even if a profile is loaded. Conditions in sections() that
    // should also hold for employees must name isEmployee themselves.
    if (!facts.isEmployee) {
        if (const ProfileController* profile = owners.profile) {
            // The optional is empty when there is no current restaurant. The flag is set
            // separately from the id because the copied fields may be unset on a restaurant that
            // does exist.
            if (const std::optional<Restaurant> restaurant = profile->currentRestaurant()) {
                facts.ownerHasRestaurant = true;
                facts.restaurantId = restaurant->id;
                facts.foodSection = restaurant->foodSection;
                facts.selfDeliverySystem = restaurant->selfDeliverySystem;
            }
        }
    }
    // Without this controller the three ids stay empty strings. They equal none of the slot names
    // tested in sections(), so no entry is left out on account of the bottom bar.
    if (const NavCustomizationController* nav = owners.nav)
        facts.slotIds = {nav->slot0Id(), nav->slot1Id(), nav->slot2Id()};
    if (const AdvancedPrintController* advanced = owners.advancedPrint)
        facts.advancedPrint = advanced->isEnabled();
    // Both the config object and its model are tested, since the model can be absent. The type
    // then stays unset, which compares unequal to "automated" and leaves out the disbursement
    // entry.
    if (owners.config && owners.config->configModel())
        facts.disbursementType = owners.config->configModel()->disbursementType;
    return facts;
}

namespace MainMenu {

// Sections and entries appear on screen in the order they are appended here. An entry left out
// here cannot be found by searching either, because shown() filters only what this returns.
// Permissions are not tested here: entries just carry their module name for passesFilters.
QList<MenuSection> sections(const MainMenuFacts& facts) {
    // Tells whether the bottom bar already offers a destination, in which case the menu does not
    // repeat it. With slots "home", "orders" and "caixa", the sales section below keeps just its
    // tables entry. The ids must match the stored slot ids exactly, including case.
    const auto inSlot = [&facts](const char* id) {
        const QString key = QString::fromLatin1(id);
        return facts.slotIds[0] == key || facts.slotIds[1] == key || facts.slotIds[2] == key;
    };
    const bool owner = !facts.isEmployee;
    // This is false for every employee and for an owner whose profile has not given a restaurant
    // yet. Entries that depend on it appear only in a menu built after the restaurant is known.
    const bool ownerWithRestaurant = owner && facts.ownerHasRestaurant;
    const auto module = [](const char* key) { return std::optional<QString>(key); };
    // An entry without a module skips the permission test in passesFilters, so only a search can
    // hide it once it is in the list.
    const std::optional<QString> noModule;

    QList<MenuSection> out;

    MenuSection perfil{QStringLiteral("Perfil"), {}};
    perfil.items.append(
        menuDirectEntry(CompanyData::titleFor(facts.isEmployee), MenuModel::empresaIcon, noModule,
                        MenuDirectScreen::dadosEmpresa,
                        QStringLiteral("Loja • Formas de pagamento • Senha • Cadastro")));
    if (!inSlot("configuracoes")) {
        perfil.items.append(
            menuDirectEntry(QStringLiteral("Configurações"), MenuModel::configuracoesIcon, noModule,
                            MenuDirectScreen::configuracoes,
                            QStringLiteral("Tema • Notificações • Impressão • Logs")));
    }
    out.append(perfil);

    MenuSection vendas{QStringLiteral("Vendas & PDV"), {}};
    if (!inSlot("home")) {
        vendas.items.append(menuDirectEntry(QStringLiteral("Delivery"), MenuModel::homeIcon,
                                            module("delivery"), MenuDirectScreen::home,
                                            QStringLiteral("Pedidos de delivery em andamento")));
    }
    // Slot ids and module names are separate sets of words: "orders" is compared with the bottom
    // bar, while "order" is what canAccess receives. The same holds for "reports" and "report"
    // further down, so one must not be replaced with the other.
    if (!inSlot("orders")) {
        vendas.items.append(menuEntry(
            menuText("order_history"), QStringLiteral("assets/image/order.png"), module("order"),
            QStringLiteral("/order-history"), QStringLiteral("Pedidos • Status • Reimprimir")));
    }
    if (!inSlot("caixa")) {
        vendas.items.append(menuEntry(
            QStringLiteral("Caixa (PDV)"), QStringLiteral("assets/image/caixa.png"), noModule,
            QStringLiteral("/caixa"), QStringLiteral("Abrir caixa • Vendas avulsas • Pagamento")));
    }
    if (!inSlot("tables")) {
        vendas.items.append(
            menuEntry(menuText("tables"), QStringLiteral("assets/image/table.png"),
                      module("tables"), QStringLiteral("/tables"),
                      QStringLiteral("Comandas • Pedidos de mesa • Taxa de serviço")));
    }
    out.append(vendas);

    MenuSection cardapio{QStringLiteral("Cardápio"), {}};
    // The products, categories and add-ons entries each have their own slot id, though the first
    // two share the module "food". Having one of them in the bar does not remove the others.
    if (!inSlot("produtos")) {
        cardapio.items.append(
            menuDirectEntry(QStringLiteral("Produtos"), MenuModel::produtosIcon, module("food"),
                            MenuDirectScreen::produtos,
                            QStringLiteral("Cardápio • Buscar item • Editar • Preços")));
    }
    if (ownerWithRestaurant) {
        // Built for an owner with a restaurant only; employees do not get this entry whatever
        // their permissions. A blocked entry is still drawn, and tapping it shows a message
        // instead of opening the route.
        MenuModel addFood = menuEntry(
            menuText("add_food"), QStringLiteral("assets/image/add_food.png"), module("food"),
            QStringLiteral("/add-product?data=null"), QStringLiteral("Produtos • Preços • Fotos"));
        // A restaurant that does not say keeps its products section.
        addFood.isBlocked = facts.foodSection == false;
        cardapio.items.append(addFood);
    }
    if (!inSlot("categories")) {
        cardapio.items.append(menuEntry(
            menuText("categories"), QStringLiteral("assets/image/categories.png"), module("food"),
            QStringLiteral("/categories"), QStringLiteral("Categorias • Subcategorias")));
    }
    if (!inSlot("addons")) {
        cardapio.items.append(menuEntry(
            menuText("addons"), QStringLiteral("assets/image/addon.png"), module("addon"),
            QStringLiteral("/addons"), QStringLiteral("Complementos • Grupos de complemento")));
    }
    cardapio.items.append(menuEntry(
        QStringLiteral("Multi Sabor"), QStringLiteral("assets/image/addon.png"), module("food"),
        QStringLiteral("/flavor-groups"), QStringLiteral("Sabores • Pizza meio a meio")));
    cardapio.items.append(menuEntry(menuText("stock"), QStringLiteral("assets/image/estoque.png"),
                                    module("stock"), QStringLiteral("/stock"),
                                    QStringLiteral("Entrada • Saída • Inventário")));
    cardapio.items.append(menuEntry(QStringLiteral("Catálogo Online"),
                                    QStringLiteral("assets/image/restaurant.png"),
                                    module("catalogo_online"), QStringLiteral("/catalogo-online"),
                                    QStringLiteral("Cardápio digital • Link compartilhável")));
    MenuModel ifood = menuEntry(QStringLiteral("iFood"), QStringLiteral("assets/image/ifood.png"),
                                module("catalogo_online"), QStringLiteral("/ifood-conectar"),
                                QStringLiteral("iFood • Integração • Pedidos do iFood • Conectar"));
    // The entry is shown in either case and only its tap changes. An owner whose restaurant id is
    // 8 gets comingSoon = false and can open the route; id 9, an unset id, an owner without a
    // restaurant and any employee get true. An unset optional compares unequal to the constant, so
    // it needs no test of its own.
    ifood.comingSoon = !(ownerWithRestaurant && facts.restaurantId == ifoodRestaurantId);
    cardapio.items.append(ifood);
    out.append(cardapio);

    MenuSection impressao{QStringLiteral("Impressão"), {}};
    if (!inSlot("printer")) {
        impressao.items.append(menuEntry(
            menuText("printers"), QStringLiteral("assets/image/printer.png"), module("printer"),
            QStringLiteral("/printer-management"), QStringLiteral("Conexão • Modelo • Papel")));
    }
    impressao.items.append(menuEntry(menuText("print_points"),
                                     QStringLiteral("assets/image/print_point.png"),
                                     module("print_points"), QStringLiteral("/print-points"),
                                     QStringLiteral("Cozinha • Bar • Comandas por setor")));
    impressao.items.append(
        menuEntry(QStringLiteral("Comprovantes"), QStringLiteral("assets/image/comprovante.png"),
                  module("comprovantes"), QStringLiteral("/comprovantes-settings"),
                  QStringLiteral("Impressão automática • Conferência • Vias")));
    // These three entries follow the advanced print setting and not the bottom bar. The follower
    // in MenuScreen watches that controller so that they can come and go while the sheet is open.
    if (facts.advancedPrint) {
        impressao.items.append(menuEntry(
            QStringLiteral("Compartilhamento de Impressora"),
            QStringLiteral("assets/image/printer_shared.png"), module("print_sharing"),
            QStringLiteral("/printer-sharing"), QStringLiteral("Rede • Múltiplos dispositivos")));
        impressao.items.append(menuEntry(QStringLiteral("Modelo de Impressão"),
                                         QStringLiteral("assets/image/printer_models.png"),
                                         module("print_templates"),
                                         QStringLiteral("/print-template"),
                                         QStringLiteral("Layout do recibo • Personalização")));
        impressao.items.append(menuEntry(
            QStringLiteral("Impressões Web"), QStringLiteral("assets/image/printer_web.png"),
            module("printer"), QStringLiteral("/impressoras-web"),
            QStringLiteral("Dispositivo • Fila em nuvem • Quem imprime")));
    }
    out.append(impressao);

    MenuSection fiscal{QStringLiteral("Fiscal"), {}};
    fiscal.items.append(menuEntry(
        QStringLiteral("Nota Fiscal"), QStringLiteral("assets/image/fiscal.png"), module("fiscal"),
        QStringLiteral("/fiscal"), QStringLiteral("NFC-e • NF-e • Certificado • Série e número")));
    fiscal.items.append(menuEntry(QStringLiteral("Configuração fiscal padrão"),
                                  QStringLiteral("assets/image/fiscal_conf.png"), module("fiscal"),
                                  QStringLiteral("/fiscal-default-config"),
                                  QStringLiteral("CSOSN ICMS • CST PIS/COFINS")));
    fiscal.items.append(menuEntry(QStringLiteral("Inutilização de Nota Fiscal"),
                                  QStringLiteral("assets/image/fiscal_inutil.png"),
                                  module("fiscal"), QStringLiteral("/fiscal-inutilizacao"),
                                  QStringLiteral("Justificar numerações não utilizadas")));
    fiscal.items.append(menuEntry(QStringLiteral("Notas Fiscais Pendentes"),
                                  QStringLiteral("assets/image/fiscal_pend.png"), module("fiscal"),
                                  QStringLiteral("/fiscal-pending-documents"),
                                  QStringLiteral("Notas emitidas em contingência offline")));
    fiscal.items.append(menuEntry(QStringLiteral("Dados Fiscais dos Produtos"),
                                  QStringLiteral("assets/image/fiscal_dados.png"), module("fiscal"),
                                  QStringLiteral("/ncm-verification"),
                                  QStringLiteral("Lista de produtos com NCM inválido")));
    out.append(fiscal);

    MenuSection financeiro{QStringLiteral("Financeiro"), {}};
    if (!inSlot("wallet")) {
        financeiro.items.append(menuEntry(
            QStringLiteral("Carteira"), QStringLiteral("assets/image/wallet.png"), module("wallet"),
            QStringLiteral("/wallet"), QStringLiteral("Saldo • Saques • Extrato")));
    }
    financeiro.items.append(menuEntry(QStringLiteral("Crediário"),
                                      QStringLiteral("assets/image/credit_card.png"),
                                      module("crediario"), QStringLiteral("/crediario"),
                                      QStringLiteral("Fiado • Pagamento a prazo")));
    if (owner && facts.paymentMethodsModule) {
        financeiro.items.append(menuDirectEntry(
            QStringLiteral("Formas de pagamento"), QStringLiteral("assets/image/credit_card.png"),
            noModule, MenuDirectScreen::paymentMethods, QStringLiteral("Cartão • Pix • Dinheiro")));
    }
    // An unset type compares unequal to the text, so the entry needs a loaded config that says
    // exactly "automated". It names no module, which makes the owner test here its only guard
    // against being shown to employees.
    if (owner && facts.disbursementType == QLatin1String("automated")) {
        financeiro.items.append(menuEntry(
            menuText("disbursement"), QStringLiteral("assets/image/disbursement.png"), noModule,
            QStringLiteral("/disbursement-menu"), QStringLiteral("Repasse automático")));
    }
    if (!inSlot("reports")) {
        financeiro.items.append(menuEntry(
            menuText("reports"), QStringLiteral("assets/image/reports.png"), module("report"),
            QStringLiteral("/reports"), QStringLiteral("Vendas • Comissões • Faturamento")));
    }
    out.append(financeiro);

    // All three entries depend on the bottom bar, which has three slots. With "campaign", "coupon"
    // and "reviews" placed there the section is appended empty, and shown() removes it so that no
    // title stands over an empty card.
    MenuSection marketing{QStringLiteral("Marketing"), {}};
    if (!inSlot("campaign")) {
        marketing.items.append(menuEntry(
            menuText("campaign"), QStringLiteral("assets/image/campaign.png"), module("campaign"),
            QStringLiteral("/campaign"), QStringLiteral("Promoções • Divulgação")));
    }
    if (!inSlot("coupon")) {
        marketing.items.append(menuEntry(
            menuText("coupon"), QStringLiteral("assets/image/coupon.png"), module("coupon"),
            QStringLiteral("/coupon"), QStringLiteral("Descontos • Código promocional")));
    }
    if (!inSlot("reviews")) {
        marketing.items.append(menuEntry(menuText("reviews"),
                                         QStringLiteral("assets/image/review.png"),
                                         module("reviews"), QStringLiteral("/customer-review"),
                                         QStringLiteral("Notas • Comentários dos clientes")));
    }
    out.append(marketing);

    MenuSection equipe{QStringLiteral("Equipe & Clientes"), {}};
    equipe.items.append(menuEntry(menuText("employees"), QStringLiteral("assets/image/user.png"),
                                  module("employee"), QStringLiteral("/employee"),
                                  QStringLiteral("Cargos • Permissões • Comissão")));
    equipe.items.append(menuEntry(QStringLiteral("Controle de Acesso"),
                                  QStringLiteral("assets/image/user.png"), module("access_control"),
                                  QStringLiteral("/access-control"),
                                  QStringLiteral("Autorização • Supervisor • Credenciais")));
    equipe.items.append(menuEntry(menuText("customers"), QStringLiteral("assets/image/cliente.png"),
                                  module("customers"), QStringLiteral("/customer"),
                                  QStringLiteral("Cadastro • Histórico de compras")));
    // An employee gets the entry here and is then tested by canAccess("deliveryman"). An owner
    // needs a restaurant whose selfDeliverySystem is exactly 1: with 0 or an unset value the entry
    // is left out.
    if (facts.isEmployee || (ownerWithRestaurant && facts.selfDeliverySystem == 1)) {
        equipe.items.append(menuEntry(menuText("delivery_man"),
                                      QStringLiteral("assets/image/delivery_man.png"),
                                      module("deliveryman"), QStringLiteral("/delivery-man"),
                                      QStringLiteral("Motoboys • Entrega própria")));
    }
    // Three things decide: the bar must not hold "conversation", and the user must be an employee
    // or an owner with a restaurant. Employees are named explicitly because ownerWithRestaurant is
    // false for them.
    if (!inSlot("conversation") && (facts.isEmployee || ownerWithRestaurant)) {
        equipe.items.append(menuEntry(
            menuText("conversation"), QStringLiteral("assets/image/chat.png"), module("chat"),
            QStringLiteral("/chat-list-screen"), QStringLiteral("Mensagens com clientes")));
    }
    out.append(equipe);

    out.append({QStringLiteral("Loja"),
                {menuEntry(QStringLiteral("Taxas de Entrega por Bairro"),
                           QStringLiteral("assets/image/branch.png"), noModule,
                           QStringLiteral("/delivery-fee"), QStringLiteral("Frete por região"))}});

    // A section without a title is drawn as a bare card by MenuScreen. Its entries have no
    // subtitle, so a search can find them only by title.
    MenuSection last{std::nullopt, {}};
    last.items.append(menuEntry(menuText("privacy_policy"),
                                QStringLiteral("assets/image/policy.png"), noModule,
                                QStringLiteral("/privacy-policy"), std::nullopt));
    last.items.append(menuEntry(menuText("terms_condition"),
                                QStringLiteral("assets/image/terms.png"), noModule,
                                QStringLiteral("/terms-and-condition"), std::nullopt));
    MenuModel logout = menuEntry(menuText("logout"), QStringLiteral("assets/image/log_out.png"),
                                 noModule, QString(), std::nullopt);
    // The entry has an empty route and is recognised by this flag alone. tapOf and runMenuEntry
    // both test it, the latter before it looks at screen or route.
    logout.isLogout = true;
    last.items.append(logout);
    out.append(last);
    return out;
}

// Both tests must pass, and the permission comes first, so a search cannot bring up an entry whose
// module is refused.
bool passesFilters(const MenuModel& entry, const SearchTerms& search,
                   const std::function<bool(const QString& module)>& canAccess) {
    // An empty canAccess counts as a refusal, and testing it first also avoids calling an empty
    // std::function, which would throw. For "stock" the result of canAccess decides; for "food" it
    // is not asked; an entry without a module goes straight on to the search.
    if (entry.module && !isModuleTestedByItsScreen(*entry.module) &&
        !(canAccess && canAccess(*entry.module)))
        return false;
    // An empty search lets the entry through without asking for a match. The test is on the
    // normalized text, so what counts as empty is decided by SearchTerms and not by the raw query.
    return search.normalized().isEmpty() || search.matchesAny({entry.title, entry.subtitle});
}

// The query is parsed once and reused for every entry. Section titles are not searched: a section
// survives through its entries and keeps its title and place in the order.
QList<MenuSection> shown(const MainMenuFacts& facts, const QString& query) {
    const SearchTerms search = SearchTerms::parse(query);
    QList<MenuSection> out;
    for (const MenuSection& section : sections(facts)) {
        MenuSection kept{section.title, {}};
        for (const MenuModel& item : section.items)
            if (passesFilters(item, search, facts.canAccess)) kept.items.append(item);
        // Dropping empty sections here lets the caller take an empty result as "nothing matched"
        // and lets it draw each returned section without checking for entries.
        if (!kept.items.isEmpty()) out.append(kept);
    }
    return out;
}

// The order of the tests sets which flag wins when several are set: an entry that is both
// comingSoon and blocked answers comingSoon. The first two results leave the menu open, so an
// entry must get past both before anything is run for it.
MenuTap tapOf(const MenuModel& entry) {
    if (entry.comingSoon) return MenuTap::comingSoon;
    if (entry.isBlocked) return MenuTap::blocked;
    if (entry.isLogout) return MenuTap::logout;
    return MenuTap::open;
}

}  // namespace MainMenu
