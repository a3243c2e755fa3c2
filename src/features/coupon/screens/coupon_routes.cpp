/*
 * Registers the route of the coupon list page and gathers what the page and its form depend on.
 */
#include "features/coupon/screens/coupon_routes.h"

#include "features/coupon/controllers/coupon_controller.h"
#include "features/coupon/screens/coupon_screen.h"
#include "features/language/controllers/localization_controller.h"
#include "features/profile/controllers/profile_controller.h"
#include "helper/get_di.h"
#include "helper/route_helper.h"
#include "interface/server_config.h"
#include "platform/date_picker.h"

namespace {

// Read when the form opens: the languages and the restaurant's couriers can change meanwhile.
AddCouponScreenDeps couponFormDeps() {
    AddCouponScreenDeps deps;
    deps.controller = &Get::find<CouponController>();
    // Each lookup that finds nothing leaves the default in place: without a configuration or its
    // languages the form has no title fields, and without a current restaurant it offers no free
    // delivery. Only a self-delivery value of 1 turns that on.
    if (const ServerConfig* config = Get::tryFind<ServerConfig>())
        if (const std::optional<ConfigModel>& model = config->configModel();
            model && model->language)
            deps.languages = *model->language;
    if (ProfileController* profile = Get::tryFind<ProfileController>())
        if (const std::optional<Restaurant> restaurant = profile->currentRestaurant())
            deps.selfDelivery = restaurant->selfDeliverySystem == 1;
    // Looked up at each tap on a date field, not when the form opens.
    deps.datePicker = [] { return Get::tryFind<DatePicker>(); };
    return deps;
}

}  // namespace

void registerCouponRoutes() {
    RouteHelper::registerRoute(RouteHelper::coupon, [](const RouteParams&, const QVariant&) {
        CouponScreenDeps deps;
        deps.controller = &Get::find<CouponController>();
        deps.localization = Get::tryFind<LocalizationController>();
        // The function itself is handed over, not its result, so every form opened gets fresh
        // values.
        deps.formDeps = couponFormDeps;
        return new CouponScreen(std::move(deps));
    });
}
