#include "features/access_control/access_control_registration.h"

#include "api/api_client.h"
#include "features/access_control/controllers/access_control_controller.h"
#include "features/access_control/domain/repositories/access_control_repository.h"
#include "features/auth/controllers/auth_controller.h"
#include "helper/get_di.h"

void createAccessControl() {
    auto& repository = Get::putNew<AccessControlRepository>(Get::find<ApiClient>());
    auto& controller = Get::putNew<AccessControlController>(repository);
    if (auto* auth = Get::tryFind<AuthController>()) {
        QObject::connect(auth, &AuthController::signedOut, &controller,
                         &AccessControlController::clearMySettings);
    }
}
