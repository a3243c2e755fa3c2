/*
 * Registers the builder that gathers the controllers and makes the notification screen each time
 * the route is opened. The lookups happen at that moment, so the builder sees what is registered
 * then.
 */
#include "features/notification/screens/notification_routes.h"

#include "features/notification/controllers/notification_controller.h"
#include "features/notification/screens/notification_screen.h"
#include "features/splash/controllers/splash_controller.h"
#include "features/update/controllers/auto_update_controller.h"
#include "helper/get_di.h"
#include "helper/route_helper.h"

void registerNotificationRoutes() {
    RouteHelper::registerRoute(
        RouteHelper::notification, [](const RouteParams& params, const QVariant&) -> QWidget* {
            NotificationScreenDeps deps;
            deps.notifications = Get::tryFind<NotificationController>();
            // The feed's controller is the one requirement; the other two may stay null in the
            // screen.
            if (!deps.notifications) return nullptr;
            deps.splash = Get::tryFind<SplashController>();
            deps.updates = Get::tryFind<AutoUpdateController>();
            // Made without a parent, so whoever receives the pointer has to take it over.
            return new NotificationScreen(
                deps, RouteHelper::readBool(params, NotificationScreen::fromNotificationParameter));
        });
}
