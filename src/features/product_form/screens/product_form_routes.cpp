/*
 * Registers the builder of the add-product screen and collects the controllers that screen is
 * handed. The lookup runs inside the builder, once for each screen made, so the container has to
 * hold the required controllers by then and not yet at registration.
 */
#include "features/product_form/screens/product_form_routes.h"

#include "features/addon/controllers/addon_controller.h"
#include "features/addon_group/controllers/addon_group_controller.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/category/controllers/category_controller.h"
#include "features/product_form/controllers/product_form_controller.h"
#include "features/product_form/screens/add_product_screen.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/restaurant/controllers/restaurant_controller.h"
#include "helper/get_di.h"
#include "helper/route_helper.h"
#include "interface/print_point_assignment.h"

ProductFormScreenDeps productFormScreenDeps() {
    ProductFormScreenDeps deps;
    deps.form = &Get::find<ProductFormController>();
    deps.catalogue = &Get::find<RestaurantController>();
    deps.categories = &Get::find<CategoryController>();
    // From here on the lookups yield pointers that may be null, so code using these five has to
    // test them first. The three above come from references and are set whenever this function
    // returns.
    deps.addons = Get::tryFind<AddonController>();
    deps.addonGroups = Get::tryFind<AddonGroupController>();
    deps.auth = Get::tryFind<AuthController>();
    deps.profile = Get::tryFind<ProfileController>();
    deps.printPoints = Get::tryFind<PrintPointAssignment>();
    return deps;
}

void registerProductFormRoutes() {
    RouteHelper::registerRoute(
        RouteHelper::addProduct, [](const RouteParams& params, const QVariant&) {
            std::optional<Product> product =
                RouteHelper::readObjectAs<Product>(params, QStringLiteral("data"));
            return new AddProductScreen(std::move(product), productFormScreenDeps());
        });
}
