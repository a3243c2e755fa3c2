#include "features/fiscal/screens/fiscal_routes.h"

#include "features/fiscal/controllers/fiscal_controller.h"
#include "features/fiscal/screens/fiscal_default_config_screen.h"
#include "helper/get_di.h"
#include "helper/route_helper.h"

void registerFiscalRoutes() {
    RouteHelper::registerRoute(
        RouteHelper::fiscalDefaultConfig, [](const RouteParams&, const QVariant&) -> QWidget* {
            return new FiscalDefaultConfigScreen(Get::find<FiscalController>());
        });
}
