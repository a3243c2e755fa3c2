/*
 * Registers the builders of the review list and reply routes. Each builder collects the
 * controllers from the container when its route is opened and passes them to a new screen; the
 * reply route also reads its review and two flags from the route parameters.
 */
#include "features/review/screens/review_routes.h"

#include "features/restaurant/controllers/restaurant_controller.h"
#include "features/restaurant/controllers/store_settings_controller.h"
#include "features/review/screens/customer_review_screen.h"
#include "features/review/screens/review_reply_screen.h"
#include "helper/get_di.h"
#include "helper/route_helper.h"
#include "interface/profile_loader.h"
#include "interface/server_config.h"

namespace {

// The two controllers are required and taken by reference. The profile loader and the
// configuration are looked up with tryFind(), so they can be null, and the screens check them
// before use.
CustomerReviewScreenDeps reviewScreenDeps() {
    CustomerReviewScreenDeps deps;
    deps.reviews = &Get::find<StoreSettingsController>();
    deps.catalogue = &Get::find<RestaurantController>();
    deps.profile = Get::tryFind<ProfileLoader>();
    deps.config = Get::tryFind<ServerConfig>();
    return deps;
}

}  // namespace

// Nothing is looked up in the container here, so the routes can be registered before the
// controllers are.
void registerReviewRoutes() {
    RouteHelper::registerRoute(RouteHelper::customerReview,
                               [](const RouteParams&, const QVariant&) {
                                   return new CustomerReviewScreen(reviewScreenDeps());
                               });
    // The return type is spelled out because one path returns nullptr and the other a screen, from
    // which the compiler could not deduce a common type.
    RouteHelper::registerRoute(
        RouteHelper::reviewReply, [](const RouteParams& params, const QVariant&) -> QWidget* {
            // A review that does not read opens nothing rather than a reply to no review.
            const std::optional<ReviewModel> review =
                RouteHelper::readObjectAs<ReviewModel>(params, QStringLiteral("data"));
            if (!review) return nullptr;
            return new ReviewReplyScreen(
                reviewScreenDeps(), RouteHelper::readBool(params, QStringLiteral("is_give_reply")),
                *review,
                RouteHelper::readBool(params, QStringLiteral("restaurant_review_reply_status")));
        });
}
