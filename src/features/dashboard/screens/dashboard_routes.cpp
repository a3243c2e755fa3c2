#include "features/dashboard/screens/dashboard_routes.h"

#include "features/dashboard/controllers/nav_customization_controller.h"
#include "helper/get_di.h"
#include "helper/route_helper.h"

void registerDashboardRoutes(DashboardScreenOptions options) {
    RouteHelper::registerRoute(
        RouteHelper::initial, [options](const RouteParams&, const QVariant&) {
            return new DashboardScreen(0, Get::find<NavCustomizationController>(), options);
        });
    RouteHelper::registerRoute(RouteHelper::main, [options](const RouteParams& params,
                                                            const QVariant&) {
        const int page =
            DashboardSlots::pageForMainRoute(RouteHelper::readText(params, QStringLiteral("page")));
        return new DashboardScreen(page, Get::find<NavCustomizationController>(), options);
    });
}
