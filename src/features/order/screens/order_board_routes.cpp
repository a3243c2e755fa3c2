/*
 * Registers a factory for the dashboard's home slot that builds HomeScreen from objects found in
 * the container. The lookups run when the factory is called, not at registration, so a controller
 * may be added in between.
 */
#include "features/order/screens/order_board_routes.h"

#include "features/auth/controllers/auth_controller.h"
#include "features/dashboard/screens/dashboard_slot_screens.h"
#include "features/home/controllers/home_view_preference_controller.h"
#include "features/order/controllers/order_controller.h"
#include "features/order/screens/home_screen.h"
#include "features/profile/controllers/profile_controller.h"
#include "helper/get_di.h"

void registerOrderBoardScreens() {
    DashboardSlotScreens::registerEmbedded(QStringLiteral("home"), []() -> QWidget* {
        HomeScreen::Dependencies deps;
        deps.orders = Get::tryFind<OrderController>();
        deps.viewMode = Get::tryFind<HomeViewPreferenceController>();
        deps.profile = Get::tryFind<ProfileController>();
        deps.auth = Get::tryFind<AuthController>();
        deps.actions = OrderScreenDependencies::fromContainer();
        // The order controller is the one requirement; the other lookups are passed on as found.
        if (!deps.orders) return nullptr;
        return new HomeScreen(deps);
    });
}
