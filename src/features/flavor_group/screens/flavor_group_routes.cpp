#include "features/flavor_group/screens/flavor_group_routes.h"

#include "features/category/controllers/category_controller.h"
#include "features/flavor_group/controllers/flavor_group_controller.h"
#include "features/flavor_group/screens/flavor_group_screen.h"
#include "features/restaurant/controllers/restaurant_controller.h"
#include "helper/get_di.h"
#include "helper/route_helper.h"

void registerFlavorGroupRoutes() {
    RouteHelper::registerRoute(RouteHelper::flavorGroups, [](const RouteParams&, const QVariant&) {
        return new FlavorGroupScreen(Get::find<FlavorGroupController>(),
                                     Get::find<RestaurantController>(),
                                     Get::find<CategoryController>());
    });
}
