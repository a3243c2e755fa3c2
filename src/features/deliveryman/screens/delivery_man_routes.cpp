/*
 * Ties three routes to functions that build their screens when the route is opened. The form and
 * the details page read a courier from the "data" parameter, and a null result means no page.
 */
#include "features/deliveryman/screens/delivery_man_routes.h"

#include "features/deliveryman/controllers/delivery_man_controller.h"
#include "features/deliveryman/screens/add_delivery_man_screen.h"
#include "features/deliveryman/screens/delivery_man_details_screen.h"
#include "features/deliveryman/screens/delivery_man_screen.h"
#include "helper/get_di.h"
#include "helper/route_helper.h"
#include "util/json_reader.h"

namespace {

// Called from inside the route functions, so the controller is looked up at each opening and need
// not exist when the routes are registered.
DeliveryManScreenDeps deliveryManDeps() {
    DeliveryManScreenDeps deps;
    deps.controller = &Get::find<DeliveryManController>();
    return deps;
}

}  // namespace

void registerDeliveryManRoutes() {
    RouteHelper::registerRoute(RouteHelper::deliveryMan, [](const RouteParams&, const QVariant&) {
        return new DeliveryManScreen(deliveryManDeps());
    });
    RouteHelper::registerRoute(
        RouteHelper::addDeliveryMan, [](const RouteParams& params, const QVariant&) -> QWidget* {
            // Left empty when the route carries no record, which makes the form add a courier; a
            // record makes it edit that one.
            std::optional<DeliveryManModel> man;
            try {
                man = RouteHelper::readObjectAs<DeliveryManModel>(params, QStringLiteral("data"));
            } catch (const std::exception&) {
                // A record that does not read opens nothing rather than an empty form that would
                // add a new courier in its place.
                return nullptr;
            }
            return new AddDeliveryManScreen(deliveryManDeps(), std::move(man));
        });
    RouteHelper::registerRoute(
        RouteHelper::deliveryManDetails,
        [](const RouteParams& params, const QVariant&) -> QWidget* {
            std::optional<DeliveryManModel> man;
            try {
                man = RouteHelper::readObjectAs<DeliveryManModel>(params, QStringLiteral("data"));
            } catch (const std::exception&) {
                return nullptr;
            }
            // Unlike the form, the details page has nothing to show without a record, so an absent
            // one is refused just like an unreadable one.
            if (!man) return nullptr;
            return new DeliveryManDetailsScreen(deliveryManDeps(), std::move(*man));
        });
}
