/*
 * Tells the navigation how to make the catalogue's pages: one factory per route, one for the
 * dashboard's slot and one for the menu's entry. Registering creates no page; a factory runs when
 * its page is opened. Those that need controllers call restaurantScreenDeps at that moment, so the
 * container must be filled by then and not at registration. A page that cannot exist without its
 * product or store throws, while the others open with what they have.
 */
#include "features/restaurant/screens/restaurant_routes.h"

#include "features/auth/controllers/auth_controller.h"
#include "features/dashboard/screens/dashboard_slot_screens.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/restaurant/controllers/product_command_controller.h"
#include "features/restaurant/controllers/restaurant_controller.h"
#include "features/restaurant/controllers/store_settings_controller.h"
#include "features/restaurant/screens/add_name_screen.h"
#include "features/restaurant/screens/announcement_screen.h"
#include "features/restaurant/screens/product_details_screen.h"
#include "features/restaurant/screens/produtos_screen.h"
#include "features/restaurant/screens/restaurant_screen.h"
#include "features/restaurant/screens/restaurant_settings_screen.h"
#include "helper/get_di.h"
#include "helper/navigation/menu_direct_screens.h"
#include "helper/route_helper.h"
#include "interface/category_directory.h"
#include "interface/cuisine_selection.h"

// The entries taken with find must be registered. Those taken with tryFind can be null, and
// RestaurantScreen tests the profile and the auth controller before using them. The struct holds
// plain pointers and owns nothing.
RestaurantScreenDeps restaurantScreenDeps() {
    RestaurantScreenDeps deps;
    deps.catalogue = &Get::find<RestaurantController>();
    deps.products = &Get::find<ProductCommandController>();
    deps.categories = Get::tryFind<CategoryDirectory>();
    deps.profile = Get::tryFind<ProfileController>();
    deps.store = &Get::find<StoreSettingsController>();
    deps.cuisines = &Get::find<CuisineSelection>();
    deps.auth = Get::tryFind<AuthController>();
    return deps;
}

void registerRestaurantRoutes() {
    // The optional is passed on as it is, so this page also opens without a product, unlike the
    // details page below.
    RouteHelper::registerRoute(
        RouteHelper::product, [](const RouteParams& params, const QVariant&) {
            return new AddNameScreen(RouteHelper::readObjectAs<Product>(params, "data"));
        });
    RouteHelper::registerRoute(
        RouteHelper::productDetails, [](const RouteParams& params, const QVariant& argument) {
            // The tile hands the product over too; the route's own copy stands for it when the
            // page is opened by its route alone. An unreadable one throws, and the navigator
            // shows no page.
            std::optional<Product> product;
            // A route opened without an argument carries an invalid variant, which does not
            // convert, so the product is then read from the parameters.
            if (argument.canConvert<Product>()) product = argument.value<Product>();
            if (!product) product = RouteHelper::readObjectAs<Product>(params, "data");
            if (!product) throw RouteValueError("product details without a product");
            return new ProductDetailsScreen(*product, restaurantScreenDeps());
        });
    RouteHelper::registerRoute(
        RouteHelper::restaurantSettings, [](const RouteParams& params, const QVariant&) {
            // The argument is ignored here: the store comes from the route's own data or not at
            // all.
            const std::optional<Restaurant> store =
                RouteHelper::readObjectAs<Restaurant>(params, "data");
            if (!store) throw RouteValueError("store settings without a store");
            return new RestaurantSettingsScreen(*store, restaurantScreenDeps());
        });
    // The dashboard's centre page is made from this route too.
    RouteHelper::registerRoute(RouteHelper::restaurant, [](const RouteParams&, const QVariant&) {
        // Nothing is read from the route, because the screen takes its store from the profile
        // controller.
        return new RestaurantScreen(restaurantScreenDeps());
    });
    // Neither parameter is required. Without them the page opens with status 0 and an empty
    // message.
    RouteHelper::registerRoute(RouteHelper::announcement, [](const RouteParams& params,
                                                             const QVariant&) {
        // A status that is not a number reads as off, as any number but 1 does.
        return new AnnouncementScreen(
            int(RouteHelper::readInt(params, QStringLiteral("announcement_status")).value_or(0)),
            RouteHelper::readText(params, QStringLiteral("announcement_message"))
                .value_or(QString()),
            restaurantScreenDeps());
    });
    // The flag tells the embedded form from the page of its own. Each factory call makes a new
    // screen, so a search typed in the slot does not carry over to the page from the menu.
    DashboardSlotScreens::registerEmbedded(QStringLiteral("produtos"), [] {
        return new ProdutosScreen(true, restaurantScreenDeps());
    });
    MenuDirectScreens::registerScreen(MenuDirectScreen::produtos, []() -> QWidget* {
        return new ProdutosScreen(false, restaurantScreenDeps());
    });
}
