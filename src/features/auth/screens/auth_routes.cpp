/*
 * Connects the sign-in and registration routes to functions that build their screens. Controllers
 * are looked up inside those functions, when a screen is built and not when the route is
 * registered, so registration can run before the controllers exist.
 */
#include "features/auth/screens/auth_routes.h"

#include "features/auth/controllers/auth_controller.h"
#include "features/auth/screens/restaurant_registration_screen.h"
#include "features/auth/screens/sign_in_screen.h"
#include "features/location/controllers/location_controller.h"
#include "features/location/controllers/map_tile_controller.h"
#include "helper/get_di.h"
#include "helper/route_helper.h"
#include "interface/cuisine_selection.h"

void registerAuthRoutes() {
    RouteHelper::registerRoute(RouteHelper::signIn, [](const RouteParams&, const QVariant&) {
        return new SignInScreen(Get::find<AuthController>());
    });
    RouteHelper::registerRoute(RouteHelper::restaurantRegistration,
                               [](const RouteParams&, const QVariant&) {
                                   // The screen receives plain pointers to shared objects it does
                                   // not own, so they must outlive it.
                                   RestaurantRegistrationDeps deps;
                                   deps.auth = &Get::find<AuthController>();
                                   deps.location = &Get::find<LocationController>();
                                   deps.store = &Get::find<CuisineSelection>();
                                   deps.tiles = &Get::find<MapTileController>();
                                   return new RestaurantRegistrationScreen(deps);
                               });
}
