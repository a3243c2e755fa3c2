/*
 * Maps the three recovery routes to factories that build their screens. Each factory runs when its
 * route is opened, takes the controllers from the registry and reads its texts from the route's
 * parameters, with a missing one becoming an empty string.
 */
#include "features/forgot_password/screens/forgot_password_routes.h"

#include <memory>

#include "features/auth/controllers/auth_controller.h"
#include "features/forgot_password/controllers/forgot_password_controller.h"
#include "features/forgot_password/screens/forget_pass_screen.h"
#include "features/forgot_password/screens/new_pass_screen.h"
#include "features/forgot_password/screens/verification_screen.h"
#include "features/profile/controllers/profile_controller.h"
#include "helper/get_di.h"
#include "helper/route_helper.h"
#include "util/debounce_timer.h"

void registerForgotPasswordRoutes() {
    RouteHelper::registerRoute(
        RouteHelper::forgotPassword, [](const RouteParams&, const QVariant&) {
            return new ForgetPassScreen(Get::find<ForgotPasswordController>());
        });
    RouteHelper::registerRoute(
        RouteHelper::verification, [](const RouteParams& params, const QVariant&) {
            // Each visit gets a timer of its own, handed over to the screen.
            return new VerificationScreen(
                RouteHelper::readText(params, QStringLiteral("email")).value_or(QString()),
                Get::find<ForgotPasswordController>(), std::make_unique<QtDebounceTimer>());
        });
    RouteHelper::registerRoute(RouteHelper::resetPassword, [](const RouteParams& params,
                                                              const QVariant&) {
        // Capturing the parameters by reference is fine only because the helper is used up before
        // the factory returns.
        const auto text = [&params](const char* name) {
            return RouteHelper::readText(params, QString::fromLatin1(name)).value_or(QString());
        };
        RecoveryScreenDeps deps;
        deps.recovery = &Get::find<ForgotPasswordController>();
        deps.auth = &Get::find<AuthController>();
        // The profile controller is optional: when it is not registered this is null, and the
        // screen then sends no password change. The other two lookups have no such fallback.
        deps.profile = Get::tryFind<ProfileController>();
        return new NewPassScreen(text("token"), text("phone"),
                                 text("page") == NewPassScreen::passwordChangePage, deps);
    });
}
