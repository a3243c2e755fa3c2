/*
 * Ties the iFood link route to a builder that makes a new screen around the registered
 * IfoodController at every call.
 */
#include "features/ifood/screens/ifood_routes.h"

#include "features/ifood/controllers/ifood_controller.h"
#include "features/ifood/screens/ifood_connect_screen.h"
#include "helper/get_di.h"
#include "helper/route_helper.h"

void registerIfoodRoutes() {
    RouteHelper::registerRoute(RouteHelper::ifoodConectar, [](const RouteParams&, const QVariant&) {
        return new IfoodConnectScreen(Get::find<IfoodController>());
    });
}
