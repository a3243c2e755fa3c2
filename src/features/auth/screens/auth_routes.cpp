#include "features/auth/screens/auth_routes.h"

#include "features/auth/controllers/auth_controller.h"
#include "features/auth/screens/sign_in_screen.h"
#include "helper/get_di.h"
#include "helper/route_helper.h"

void registerAuthRoutes() {
    RouteHelper::registerRoute(RouteHelper::signIn, [](const RouteParams&, const QVariant&) {
        return new SignInScreen(Get::find<AuthController>());
    });
}
