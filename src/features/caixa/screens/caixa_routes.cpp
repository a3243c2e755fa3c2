/*
 * Gathers what the cash-register screens work with and registers the builders that open them. The
 * common set is filled first, and the counter sale's larger set carries it inside. The route
 * builders run these lookups at each opening, not at registration, so the controllers need to be
 * in the container only when a page opens. Work that takes time, such as loading groups or showing
 * the log, is started from plain callbacks as detached tasks.
 */
#include "features/caixa/screens/caixa_routes.h"

#include "common/controllers/theme_controller.h"
#include "features/addon_group/controllers/addon_group_controller.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/caixa/controllers/caixa_controller.h"
#include "features/caixa/controllers/caixa_movimento_exclusao.h"
#include "features/caixa/controllers/caixa_pendencias_controller.h"
#include "features/caixa/controllers/caixa_printing.h"
#include "features/caixa/controllers/caixa_sale_seams.h"
#include "features/caixa/screens/caixa_abertura_screen.h"
#include "features/caixa/screens/caixa_fechamento_screen.h"
#include "features/caixa/screens/caixa_historico_screen.h"
#include "features/caixa/screens/caixa_movimentos_screen.h"
#include "features/caixa/screens/caixa_pdv_screen.h"
#include "features/caixa/widgets/caixa_exclusao_dialogs.h"
#include "features/category/controllers/category_controller.h"
#include "features/dashboard/controllers/nav_customization_controller.h"
#include "features/dashboard/screens/dashboard_slot_screens.h"
#include "features/flavor_group/controllers/flavor_group_controller.h"
#include "features/logger/screens/log_viewer_screen.h"
#include "features/restaurant/controllers/restaurant_controller.h"
#include "features/table/controllers/table_controller.h"
#include "helper/get_di.h"
#include "platform/date_picker.h"
#include "helper/navigation/navigation.h"
#include "helper/route_helper.h"
#include "helper/runtime/detached_task.h"
#include "interface/card_terminal_charge.h"
#include "interface/card_terminal_sales_review.h"
#include "interface/credit_accounts.h"
#include "interface/pix_payment_sheet.h"
#include "interface/sale_finishing.h"
#include "interface/server_config.h"
#include "platform/audio_player.h"
#include "platform/share_sheet.h"

// Each lookup may come back null, and the null is passed on as it is. Only the controller in
// deps.caixa is tested by the builders below, so a screen has to test the other pointers itself.
CaixaScreenDeps caixaScreenDeps() {
    CaixaScreenDeps deps;
    deps.caixa = Get::tryFind<CaixaController>();
    deps.navigation = Get::tryFind<NavCustomizationController>();
    deps.printing = Get::tryFind<CaixaPrinting>();
    deps.pendencias = Get::tryFind<CaixaPendenciasController>();
    deps.exclusao = Get::tryFind<CaixaMovimentoExclusao>();
    deps.datePicker = Get::tryFind<DatePicker>();
    deps.share = Get::tryFind<ShareSheet>();
    deps.verErrosDePedidos = [] {
        // The coroutine lambda must stay without captures: its closure is a temporary that is gone
        // when this statement ends, while the coroutine may still be suspended in showView.
        runDetached(
            []() -> QCoro::Task<> {
                co_await Navigation::showView(ViewKind::page, [] {
                    return new LogViewerScreen(Get::tryFind<ThemeController>(), LogCategory::order,
                                               LogLevel::error);
                });
            }(),
            QStringLiteral("caixa order error log"));
    };
    return deps;
}

CaixaPdvDeps caixaPdvDeps() {
    CaixaPdvDeps deps;
    deps.caixa = caixaScreenDeps();
    deps.restaurant = Get::tryFind<RestaurantController>();
    deps.categories = Get::tryFind<CategoryController>();
    // Reads the tables anew at each call and returns copies, leaving out null entries: three
    // entries with one null give two tables. Without a table controller the list is empty.
    deps.mesas = [] {
        QList<RestaurantTableModel> floor;
        if (const TableController* tables = Get::tryFind<TableController>())
            for (const auto& table : tables->tables())
                if (table) floor << *table;
        return floor;
    };
    deps.orderTaking = Get::tryFind<CaixaOrderTaking>();
    deps.customization = Get::tryFind<CaixaProductCustomization>();
    deps.saleFinishing = Get::tryFind<SaleFinishing>();
    deps.terminal = Get::tryFind<CardTerminalCharge>();
    deps.credit = Get::tryFind<CreditAccounts>();
    deps.pix = Get::tryFind<PixPaymentSheet>();
    deps.audio = Get::tryFind<AudioPlayerFactory>();
    // Read once, while the set is being filled, unlike the callbacks around it. Without a
    // configuration or its base addresses the field keeps its default.
    if (const ConfigModel* config = ServerConfig::current(); config && config->baseUrls)
        deps.productImageBase = config->baseUrls->productImageUrl.value_or(QString());
    // True only for an employee without the "cashier" permission. Another account type, or no auth
    // controller, gives false.
    deps.semAcessoAoCaixa = [] {
        const AuthController* auth = Get::tryFind<AuthController>();
        return auth && auth->getUserType() == AccountType::employee &&
               !auth->canAccess(QStringLiteral("cashier"));
    };
    // The two loads are independent: neither waits for the other, and a missing controller skips
    // only its own.
    deps.carregarGrupos = [] {
        if (auto* addons = Get::tryFind<AddonGroupController>())
            runDetached(addons->getAddonGroupList(), QStringLiteral("caixa add-on groups"));
        if (auto* flavors = Get::tryFind<FlavorGroupController>())
            runDetached(flavors->getFlavorGroupList(), QStringLiteral("caixa flavour groups"));
    };
    // Shared by the two callbacks below, which hold copies of it because this local ends with the
    // function. The flag picks which task is created, so just one page opens.
    const auto review = [](bool presales) {
        CardTerminalSalesReview* pages = Get::tryFind<CardTerminalSalesReview>();
        if (!pages) return;
        runDetached(presales ? pages->reviewPresaleQueue() : pages->reviewExpressSales(),
                    QStringLiteral("caixa card terminal page"));
    };
    deps.abrirPreVendas = [review] { review(true); };
    deps.abrirVendasNaMaquininha = [review] { review(false); };
    return deps;
}

void registerCaixaRoutes() {
    // Put only when none is there yet, so prompts registered earlier are kept.
    if (!Get::tryFind<CaixaExclusaoPrompts>())
        Get::lazyPut<CaixaExclusaoPrompts>([] { return std::make_shared<CaixaExclusaoDialogs>(); });
    // Turns a screen maker into a route builder that ignores the route's arguments. Without the
    // cash register's controller it returns null before calling the maker, so a maker can count on
    // deps.caixa being set.
    const auto page = [](auto make) {
        return [make](const RouteParams&, const QVariant&) -> QWidget* {
            const CaixaScreenDeps deps = caixaScreenDeps();
            if (!deps.caixa) return nullptr;
            return make(deps);
        };
    };
    RouteHelper::registerRoute(CaixaRoutes::abertura, page([](CaixaScreenDeps d) -> QWidget* {
                                   return new CaixaAberturaScreen(d);
                               }));
    RouteHelper::registerRoute(CaixaRoutes::fechamento, page([](CaixaScreenDeps d) -> QWidget* {
                                   return new CaixaFechamentoScreen(d);
                               }));
    RouteHelper::registerRoute(CaixaRoutes::movimentos, page([](CaixaScreenDeps d) -> QWidget* {
                                   return new CaixaMovimentosScreen(d);
                               }));
    // Uses the wrapper only for its controller check: the set passed in is dropped, because this
    // screen needs the larger one.
    RouteHelper::registerRoute(RouteHelper::caixa, page([](CaixaScreenDeps) -> QWidget* {
                                   return new CaixaPdvScreen(caixaPdvDeps(), false);
                               }));
    // The dashboard slot takes a builder without arguments, so it can't use the wrapper above and
    // repeats the controller check itself.
    DashboardSlotScreens::registerEmbedded(QStringLiteral("caixa"), []() -> QWidget* {
        if (!Get::tryFind<CaixaController>()) return nullptr;
        return new CaixaPdvScreen(caixaPdvDeps(), true);
    });
    RouteHelper::registerRoute(CaixaRoutes::historico, page([](CaixaScreenDeps d) -> QWidget* {
                                   return new CaixaHistoricoScreen(d);
                               }));
}
