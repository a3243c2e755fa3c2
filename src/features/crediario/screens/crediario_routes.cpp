/*
 * Gathers what the credit screens need from the container and ties the route to a factory that
 * makes a new screen, with dependencies gathered anew, at each call.
 */
#include "features/crediario/screens/crediario_routes.h"

#include "features/caixa/controllers/caixa_controller.h"
#include "features/crediario/controllers/crediario_controller.h"
#include "features/crediario/screens/crediario_screen.h"
#include "helper/get_di.h"
#include "helper/route_helper.h"
#include "platform/date_picker.h"

CrediarioScreenDeps crediarioScreenDeps() {
    CrediarioScreenDeps deps;
    deps.crediario = &Get::find<CrediarioController>();
    // Looked up at each use, unlike the controller above, which is needed straight away.
    deps.caixa = [] { return Get::tryFind<CaixaController>(); };
    deps.datePicker = [] { return Get::tryFind<DatePicker>(); };
    return deps;
}

void registerCrediarioRoutes() {
    RouteHelper::registerRoute(RouteHelper::crediario, [](const RouteParams&, const QVariant&) {
        return new CrediarioScreen(crediarioScreenDeps());
    });
}
