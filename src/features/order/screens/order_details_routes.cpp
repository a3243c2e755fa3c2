#include "features/order/screens/order_details_routes.h"

#include "features/order/screens/order_details_screen.h"
#include "helper/route_helper.h"
#include "util/debounce_timer.h"

void registerOrderDetailsRoutes() {
    RouteHelper::registerRoute(
        RouteHelper::orderDetails,
        [](const RouteParams& params, const QVariant& argument) -> QWidget* {
            const OrderScreenDependencies deps = OrderScreenDependencies::fromContainer();
            if (!deps.orders) return nullptr;
            // An opener inside the program hands over the order and where it came from.
            if (argument.metaType() == QMetaType::fromType<OrderDetailsArgument>()) {
                const auto given = argument.value<OrderDetailsArgument>();
                if (given.order.id)
                    return new OrderDetailsScreen(deps, given.order, given.isRunningOrder);
            }
            // A bare link: the order is built from its id alone. A missing or malformed id
            // leaves the navigator's empty page.
            const qint64 id = RouteHelper::requireInt(params, QStringLiteral("id"));
            return new OrderDetailsScreen(deps, OrderModel::withId(id), false);
        });
}
