/*
 * Registers the dialog that asks for a supervisor's password and the route that opens the settings
 * screen.
 */
#include "features/access_control/screens/access_control_routes.h"

#include <memory>

#include "features/access_control/controllers/access_control_controller.h"
#include "features/access_control/screens/access_control_screen.h"
#include "features/access_control/screens/authorization_dialog_prompt.h"
#include "features/auth/controllers/auth_controller.h"
#include "helper/get_di.h"
#include "helper/route_helper.h"

void registerAccessControlRoutes() {
    // The controller is looked up right now for the prompt, but again at each opening for the
    // screen.
    Get::put<AuthorizationPrompt>(
        std::make_shared<AuthorizationDialogPrompt>(Get::find<AccessControlController>()));
    RouteHelper::registerRoute(RouteHelper::accessControl, [](const RouteParams&, const QVariant&) {
        // Anything but an employee's account is the owner's.
        const auto* auth = Get::tryFind<AuthController>();
        // Worked out at each opening, so the screen follows the account signed in then; false only
        // when the AuthController exists and reports an employee.
        const bool isOwner = !(auth && auth->isEmployee());
        return new AccessControlScreen(Get::find<AccessControlController>(), isOwner);
    });
}
