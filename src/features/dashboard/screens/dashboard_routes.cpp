/*
 * Registers two route builders with RouteHelper, each of which makes a new DashboardScreen
 * whenever it is called. The slot controller, the auth controller and the payout check are looked
 * up at that moment, not at registration.
 */
#include "features/dashboard/screens/dashboard_routes.h"

#include "features/auth/controllers/auth_controller.h"
#include "features/dashboard/controllers/nav_customization_controller.h"
#include "helper/get_di.h"
#include "helper/route_helper.h"
#include "interface/payout_method_check.h"

void registerDashboardRoutes(DashboardScreenOptions options) {
    // The signed-in user is found when a dashboard is built.
    const auto withAuth = [options] {
        // The captured options are const inside this lambda, so the lookups fill a copy. They
        // overwrite any auth or payoutCheck the caller had put in the options.
        DashboardScreenOptions built = options;
        built.auth = Get::tryFind<AuthController>();
        built.payoutCheck = Get::tryFind<PayoutMethodCheck>();
        return built;
    };
    RouteHelper::registerRoute(
        RouteHelper::initial, [withAuth](const RouteParams&, const QVariant&) {
            return new DashboardScreen(0, Get::find<NavCustomizationController>(), withAuth());
        });
    RouteHelper::registerRoute(RouteHelper::main, [withAuth](const RouteParams& params,
                                                             const QVariant&) {
        const int page =
            DashboardSlots::pageForMainRoute(RouteHelper::readText(params, QStringLiteral("page")));
        return new DashboardScreen(page, Get::find<NavCustomizationController>(), withAuth());
    });
}
