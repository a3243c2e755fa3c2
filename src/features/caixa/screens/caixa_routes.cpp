#include "features/caixa/screens/caixa_routes.h"

#include "common/controllers/theme_controller.h"
#include "features/caixa/controllers/caixa_controller.h"
#include "features/caixa/controllers/caixa_movimento_exclusao.h"
#include "features/caixa/controllers/caixa_pendencias_controller.h"
#include "features/caixa/controllers/caixa_printing.h"
#include "features/caixa/screens/caixa_abertura_screen.h"
#include "features/caixa/screens/caixa_fechamento_screen.h"
#include "features/caixa/screens/caixa_historico_screen.h"
#include "features/caixa/screens/caixa_movimentos_screen.h"
#include "features/caixa/widgets/caixa_desktop_platform.h"
#include "features/caixa/widgets/caixa_exclusao_dialogs.h"
#include "features/dashboard/controllers/nav_customization_controller.h"
#include "features/logger/screens/log_viewer_screen.h"
#include "helper/get_di.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "helper/route_helper.h"

CaixaScreenDependencies caixaScreenDependencies() {
    CaixaScreenDependencies deps;
    deps.caixa = Get::tryFind<CaixaController>();
    deps.navigation = Get::tryFind<NavCustomizationController>();
    deps.printing = Get::tryFind<CaixaPrinting>();
    deps.pendencias = Get::tryFind<CaixaPendenciasController>();
    deps.exclusao = Get::tryFind<CaixaMovimentoExclusao>();
    deps.datePicker = Get::tryFind<CaixaDatePicker>();
    deps.share = Get::tryFind<CaixaShareSheet>();
    deps.verErrosDePedidos = [] {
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

void registerCaixaRoutes() {
    if (!Get::tryFind<CaixaExclusaoPrompts>())
        Get::lazyPut<CaixaExclusaoPrompts>([] { return std::make_shared<CaixaExclusaoDialogs>(); });
    if (!Get::tryFind<CaixaDatePicker>())
        Get::lazyPut<CaixaDatePicker>([] { return std::make_shared<CaixaCalendarDatePicker>(); });
    if (!Get::tryFind<CaixaShareSheet>())
        Get::lazyPut<CaixaShareSheet>([] { return std::make_shared<CaixaClipboardShareSheet>(); });
    const auto page = [](auto make) {
        return [make](const RouteParams&, const QVariant&) -> QWidget* {
            const CaixaScreenDependencies deps = caixaScreenDependencies();
            if (!deps.caixa) return nullptr;
            return make(deps);
        };
    };
    RouteHelper::registerRoute(CaixaRoutes::abertura, page([](CaixaScreenDependencies d) -> QWidget* {
                                   return new CaixaAberturaScreen(d);
                               }));
    RouteHelper::registerRoute(CaixaRoutes::fechamento,
                               page([](CaixaScreenDependencies d) -> QWidget* {
                                   return new CaixaFechamentoScreen(d);
                               }));
    RouteHelper::registerRoute(CaixaRoutes::movimentos,
                               page([](CaixaScreenDependencies d) -> QWidget* {
                                   return new CaixaMovimentosScreen(d);
                               }));
    RouteHelper::registerRoute(CaixaRoutes::historico, page([](CaixaScreenDependencies d) -> QWidget* {
                                   return new CaixaHistoricoScreen(d);
                               }));
}
