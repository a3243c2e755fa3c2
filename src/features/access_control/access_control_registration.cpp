/*
 * Registers factories for the repository and the controller that uses it, and ties the controller
 * to the sign-out signal when it is made.
 */
#include "features/access_control/access_control_registration.h"

#include "api/api_client.h"
#include "features/access_control/controllers/access_control_controller.h"
#include "features/access_control/domain/repositories/access_control_repository.h"
#include "features/auth/controllers/auth_controller.h"
#include "helper/get_di.h"

void registerAccessControl() {
    Get::lazyPut<AccessControlRepository>(
        [] { return std::make_shared<AccessControlRepository>(Get::find<ApiClient>()); },
        Startup::accessControl);
    Get::lazyPut<AccessControlController>(
        [] {
            auto controller =
                std::make_shared<AccessControlController>(Get::find<AccessControlRepository>());
            // tryFind lets the controller be made without an AuthController; there is then no
            // sign-out to follow.
            if (auto* auth = Get::tryFind<AuthController>()) {
                // With the controller as receiver, Qt drops the connection when it is destroyed.
                QObject::connect(auth, &AuthController::signedOut, controller.get(),
                                 &AccessControlController::clearMySettings);
            }
            return controller;
        },
        Startup::accessControl);
}
