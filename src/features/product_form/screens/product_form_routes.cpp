#include "features/product_form/screens/product_form_routes.h"

#include "features/category/controllers/category_controller.h"
#include "features/product_form/screens/add_product_screen.h"
#include "features/restaurant/controllers/restaurant_controller.h"
#include "helper/get_di.h"
#include "helper/route_helper.h"

void registerProductFormRoutes() {
    RouteHelper::registerRoute(
        RouteHelper::addProduct, [](const RouteParams& params, const QVariant&) {
            std::optional<Product> product =
                RouteHelper::readObjectAs<Product>(params, QStringLiteral("data"));
            return new AddProductScreen(std::move(product), Get::find<RestaurantController>(),
                                        Get::find<CategoryController>());
        });
}
