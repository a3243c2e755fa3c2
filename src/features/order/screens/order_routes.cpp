/*
 * Gives the navigator and the dashboard the factories that build the order board, the order
 * history and the order details. Registration stores lambdas and builds no screen. When a factory
 * runs, it takes a fresh set of dependencies from the container, gives up with a null widget if
 * the order controller is absent, and otherwise hands the set to the new screen. The history has
 * two factories, which differ in the embedded flag; the details factory also chooses between an
 * order passed in memory and an id from the link.
 */
#include "features/order/screens/order_routes.h"

#include "api/network_image_loader.h"
#include "common/controllers/theme_controller.h"
#include "features/access_control/controllers/access_control_controller.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/dashboard/screens/dashboard_slot_screens.h"
#include "features/deliveryman/controllers/delivery_man_controller.h"
#include "features/home/controllers/home_view_preference_controller.h"
#include "features/notification/controllers/notification_controller.h"
#include "features/order/controllers/order_controller.h"
#include "features/order/helpers/delivery_checkout.h"
#include "features/order/helpers/delivery_order_editor.h"
#include "features/order/helpers/order_printing.h"
#include "features/order/screens/home_screen.h"
#include "features/order/screens/order_details_screen.h"
#include "features/order/screens/order_history_screen.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/splash/controllers/splash_controller.h"
#include "helper/get_di.h"
#include "helper/route_helper.h"
#include "helper/runtime/busy_source_registry.h"
#include "interface/pix_payment_sheet.h"
#include "interface/table_floor.h"
#include "platform/external_browser.h"
#include "platform/vibrator.h"
#include "util/debounce_timer.h"

// The pointers are looked up, not created, and may come back null. The factories below test orders
// alone, so code that receives this struct has to check the other members before using them.
OrderScreenDeps orderScreenDeps() {
    OrderScreenDeps deps;
    deps.orders = Get::tryFind<OrderController>();
    deps.profile = Get::tryFind<ProfileController>();
    deps.auth = Get::tryFind<AuthController>();
    deps.accessControl = Get::tryFind<AccessControlController>();
    deps.deliveryMen = Get::tryFind<DeliveryManController>();
    deps.printing = Get::tryFind<OrderPrinting>();
    deps.opener = Get::tryFind<ExternalBrowser>();
    deps.viewMode = Get::tryFind<HomeViewPreferenceController>();
    deps.splash = Get::tryFind<SplashController>();
    deps.images = Get::tryFind<NetworkImageLoader>();
    deps.vibrator = Get::tryFind<Vibrator>();
    deps.busy = Get::tryFind<BusySourceRegistry>();
    deps.tables = Get::tryFind<TableFloor>();
    deps.notifications = Get::tryFind<NotificationController>();
    deps.pix = Get::tryFind<PixPaymentSheet>();
    deps.checkout = Get::tryFind<DeliveryCheckout>();
    deps.editor = Get::tryFind<DeliveryOrderEditor>();
    deps.theme = Get::tryFind<ThemeController>();
    return deps;
}

namespace {

// The lookup sits inside the lambda so that the board gets the controllers held when the slot is
// filled, not those present at registration.
void registerOrderBoard() {
    DashboardSlotScreens::registerEmbedded(QStringLiteral("home"), []() -> QWidget* {
        const OrderScreenDeps deps = orderScreenDeps();
        if (!deps.orders) return nullptr;
        return new HomeScreen(deps);
    });
}

void registerOrderHistory() {
    RouteHelper::registerRoute(RouteHelper::orderHistory,
                               [](const RouteParams&, const QVariant&) -> QWidget* {
                                   // Without an order controller the screen cannot be built, since
                                   // its constructor requires one; null is returned before it is
                                   // reached.
                                   const OrderScreenDeps deps = orderScreenDeps();
                                   if (!deps.orders) return nullptr;
                                   return new OrderHistoryScreen(false, deps);
                               });
    // The same screen goes into the dashboard slot with embedded set to true, which leaves out the
    // back arrow that the routed page has.
    DashboardSlotScreens::registerEmbedded(QStringLiteral("orders"), []() -> QWidget* {
        const OrderScreenDeps deps = orderScreenDeps();
        if (!deps.orders) return nullptr;
        return new OrderHistoryScreen(true, deps);
    });
}

void registerOrderDetails() {
    RouteHelper::registerRoute(
        RouteHelper::orderDetails,
        [](const RouteParams& params, const QVariant& argument) -> QWidget* {
            const OrderScreenDeps deps = orderScreenDeps();
            if (!deps.orders) return nullptr;
            // An opener inside the program hands over the order and where it came from.
            if (argument.metaType() == QMetaType::fromType<OrderDetailsArgument>()) {
                const auto given = argument.value<OrderDetailsArgument>();
                // An argument whose order carries no id is passed over: control leaves this block
                // and the id must then come from the route's parameters, as for a bare link.
                if (given.order.id)
                    return new OrderDetailsScreen(deps, given.order, given.isRunningOrder);
            }
            // A bare link: the order is built from its id alone. A missing or malformed id
            // leaves the navigator's empty page.
            const qint64 id = RouteHelper::requireInt(params, QStringLiteral("id"));
            // The link says nothing about where the order came from, so isRunningOrder is false
            // here.
            return new OrderDetailsScreen(deps, OrderModel::withId(id), false);
        });
}

}  // namespace

// Can run before the container holds the order types, because the factories look them up when they
// are called.
void registerOrderRoutes() {
    registerOrderBoard();
    registerOrderHistory();
    registerOrderDetails();
}
