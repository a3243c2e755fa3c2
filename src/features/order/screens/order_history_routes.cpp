/*
 * Registers two factories for OrderHistoryScreen, one for the orderHistory route and one for the
 * dashboard's slot; the first constructor argument tells them apart. Each looks up its
 * dependencies when called and returns null without an order controller.
 */
#include "features/order/screens/order_history_routes.h"

#include "features/dashboard/screens/dashboard_slot_screens.h"
#include "features/order/screens/order_history_screen.h"
#include "helper/route_helper.h"

void registerOrderHistoryRoutes() {
    RouteHelper::registerRoute(
        RouteHelper::orderHistory, [](const RouteParams&, const QVariant&) -> QWidget* {
            OrderScreenDependencies deps = OrderScreenDependencies::fromContainer();
            if (!deps.orders) return nullptr;
            return new OrderHistoryScreen(false, deps);
        });
    DashboardSlotScreens::registerEmbedded(QStringLiteral("orders"), []() -> QWidget* {
        OrderScreenDependencies deps = OrderScreenDependencies::fromContainer();
        if (!deps.orders) return nullptr;
        return new OrderHistoryScreen(true, deps);
    });
}
