/*
 * Registers the builder of the splash route. The controller is looked up when the builder runs,
 * not at registration.
 */
#include "features/splash/screens/splash_routes.h"

#include "features/splash/controllers/splash_controller.h"
#include "features/splash/screens/splash_screen.h"
#include "helper/get_di.h"
#include "helper/route_helper.h"
#include "platform/connectivity.h"

void registerSplashRoutes() {
    RouteHelper::registerRoute(RouteHelper::splash, [](const RouteParams& params, const QVariant&) {
        // The connectivity lookup may yield null, which the screen accepts.
        return new SplashScreen(
            Get::find<SplashController>(), Get::tryFind<Connectivity>(),
            RouteHelper::readObjectAs<NotificationBodyModel>(params, QStringLiteral("data")));
    });
}
