/*
 * Connects the flavour group route to its screen and collects the controllers that the screen
 * hands on to the pages it opens.
 */
#include "features/flavor_group/screens/flavor_group_routes.h"

#include "features/auth/controllers/auth_controller.h"
#include "features/category/controllers/category_controller.h"
#include "features/flavor_group/controllers/flavor_group_controller.h"
#include "features/flavor_group/screens/flavor_group_screen.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/restaurant/controllers/product_command_controller.h"
#include "features/restaurant/controllers/restaurant_controller.h"
#include "helper/get_di.h"
#include "helper/route_helper.h"

FlavorGroupScreenDeps flavorGroupScreenDeps() {
    FlavorGroupScreenDeps deps;
    deps.groups = &Get::find<FlavorGroupController>();
    deps.catalogue = &Get::find<RestaurantController>();
    deps.products = &Get::find<ProductCommandController>();
    deps.categories = &Get::find<CategoryController>();
    // The right's controllers may be missing from the container and then stay null; the four above
    // are required, as the screens dereference them.
    deps.auth = Get::tryFind<AuthController>();
    deps.profile = Get::tryFind<ProfileController>();
    return deps;
}

void registerFlavorGroupRoutes() {
    // The controllers are looked up inside the factory, when a screen is made, so registering the
    // route does not need them to exist yet.
    RouteHelper::registerRoute(RouteHelper::flavorGroups, [](const RouteParams&, const QVariant&) {
        return new FlavorGroupScreen(flavorGroupScreenDeps());
    });
}
