/*
 * Registers the route that builds the update screen, taking its variant from the "update" route
 * parameter and the browser from the container, where it may be absent.
 */
#include "features/update/screens/update_routes.h"

#include "features/update/screens/update_screen.h"
#include "helper/get_di.h"
#include "helper/route_helper.h"
#include "platform/external_browser.h"

void registerUpdateRoutes() {
    RouteHelper::registerRoute(RouteHelper::update, [](const RouteParams& params, const QVariant&) {
        return new UpdateScreen(RouteHelper::readBool(params, QStringLiteral("update")),
                                Get::tryFind<ExternalBrowser>());
    });
}
