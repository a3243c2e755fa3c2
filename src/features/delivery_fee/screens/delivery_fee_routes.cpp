/*
 * Binds the delivery fee route to its page; each opening builds a new screen around the controller
 * found at that moment.
 */
#include "features/delivery_fee/screens/delivery_fee_routes.h"

#include "features/delivery_fee/controllers/delivery_fee_controller.h"
#include "features/delivery_fee/screens/delivery_fee_screen.h"
#include "helper/get_di.h"
#include "helper/route_helper.h"

void registerDeliveryFeeRoutes() {
    RouteHelper::registerRoute(RouteHelper::deliveryFee, [](const RouteParams&, const QVariant&) {
        return new DeliveryFeeScreen(Get::find<DeliveryFeeController>());
    });
}
