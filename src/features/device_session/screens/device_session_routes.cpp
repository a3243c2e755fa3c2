/*
 * Ties the device sessions route to a builder that makes a new screen at each call and looks the
 * controller up only then.
 */
#include "features/device_session/screens/device_session_routes.h"

#include "features/device_session/device_session_controller.h"
#include "features/device_session/screens/device_sessions_screen.h"
#include "helper/get_di.h"
#include "helper/route_helper.h"

void registerDeviceSessionRoutes() {
    RouteHelper::registerRoute(
        RouteHelper::deviceSessions, [](const RouteParams&, const QVariant&) {
            return new DeviceSessionsScreen(Get::find<DeviceSessionController>());
        });
}
