#include "features/crediario/screens/crediario_routes.h"

#include "features/caixa/controllers/caixa_controller.h"
#include "features/caixa/helpers/caixa_platform.h"
#include "features/caixa/widgets/caixa_desktop_platform.h"
#include "features/crediario/controllers/crediario_controller.h"
#include "features/crediario/screens/crediario_screen.h"
#include "helper/get_di.h"
#include "helper/route_helper.h"

CrediarioScreenDependencies crediarioScreenDependencies() {
    CrediarioScreenDependencies deps;
    deps.crediario = &Get::find<CrediarioController>();
    deps.caixa = [] { return Get::tryFind<CaixaController>(); };
    deps.datePicker = [] { return Get::tryFind<CaixaDatePicker>(); };
    return deps;
}

void registerCrediarioRoutes() {
    // The cash register's screens register the same calendar; whichever comes first does.
    if (!Get::tryFind<CaixaDatePicker>())
        Get::lazyPut<CaixaDatePicker>([] { return std::make_shared<CaixaCalendarDatePicker>(); });
    RouteHelper::registerRoute(RouteHelper::crediario, [](const RouteParams&, const QVariant&) {
        return new CrediarioScreen(crediarioScreenDependencies());
    });
}
