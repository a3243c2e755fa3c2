/*
 * Fills the dependency struct of the order screens with one container lookup per member, creating
 * nothing itself.
 */
#include "features/order/screens/order_screen_dependencies.h"

#include "api/api_client.h"
#include "features/access_control/controllers/access_control_controller.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/deliveryman/controllers/delivery_man_controller.h"
#include "features/order/controllers/order_controller.h"
#include "features/order/helpers/order_printing.h"
#include "features/profile/controllers/profile_controller.h"
#include "helper/get_di.h"
#include "platform/external_browser.h"

// The result is a snapshot of plain pointers: something put into the container later does not
// appear in a struct already taken. Members may be null, so callers check them before use.
OrderScreenDependencies OrderScreenDependencies::fromContainer() {
    OrderScreenDependencies deps;
    deps.orders = Get::tryFind<OrderController>();
    deps.profile = Get::tryFind<ProfileController>();
    deps.auth = Get::tryFind<AuthController>();
    deps.accessControl = Get::tryFind<AccessControlController>();
    deps.api = Get::tryFind<ApiClient>();
    deps.deliveryMen = Get::tryFind<DeliveryManController>();
    deps.printing = Get::tryFind<OrderPrinting>();
    deps.opener = Get::tryFind<ExternalBrowser>();
    return deps;
}
