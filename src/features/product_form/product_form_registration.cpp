/*
 * Hands the lookup container a recipe that builds the product form's controller from the
 * restaurant service, the catalogue and the menu option controllers it can find.
 */
#include "features/product_form/product_form_registration.h"

#include "features/addon/controllers/addon_controller.h"
#include "features/addon_group/controllers/addon_group_controller.h"
#include "features/category/controllers/category_controller.h"
#include "features/product_form/controllers/product_form_controller.h"
#include "features/restaurant/controllers/restaurant_controller.h"
#include "features/restaurant/domain/services/restaurant_service_interface.h"
#include "helper/get_di.h"

void registerProductForm() {
    Get::lazyPut<ProductFormController>([] {
        ProductFormController::MenuOptions menuOptions;
        // Each of these three may be null, which the form accepts, whereas the service and the
        // catalogue below are passed as references and must exist.
        menuOptions.addons = Get::tryFind<AddonController>();
        menuOptions.addonGroups = Get::tryFind<AddonGroupController>();
        menuOptions.categories = Get::tryFind<CategoryController>();
        return std::make_shared<ProductFormController>(Get::find<RestaurantServiceInterface>(),
                                                       Get::find<RestaurantController>(),
                                                       menuOptions);
    });
    Get::alias<StockTypeChoice, ProductFormController>();
}
