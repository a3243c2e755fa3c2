#include "features/auth/auth_registration.h"

#include "api/api_client.h"
#include "api/auth_token_store.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/auth/domain/repositories/auth_repository.h"
#include "features/auth/domain/services/auth_service.h"
#include "helper/get_di.h"
#include "helper/runtime/busy_source_registry.h"
#include "interface/device_session_registry.h"
#include "platform/secret_store.h"
#include "util/preferences_store.h"

void registerAuth() {
    Get::lazyPut<AuthRepositoryInterface>(
        [] {
            // The device session is created later in the start; its id is asked for at each
            // sign-in, and without one the id goes as an empty text.
            const auto deviceId = [] {
                DeviceSessionRegistry* sessions = Get::tryFind<DeviceSessionRegistry>();
                return sessions ? sessions->deviceUuid() : QString();
            };
            return std::make_shared<AuthRepository>(
                Get::find<ApiClient>(), Get::find<PreferencesStore>(), Get::tryFind<SecretStore>(),
                Get::find<AuthTokenStore>(), deviceId);
        },
        Startup::repositories);
    Get::lazyPut<AuthServiceInterface>(
        [] { return std::make_shared<AuthService>(Get::find<AuthRepositoryInterface>()); },
        Startup::services);
    Get::lazyPut<AuthController>([] {
        auto controller = std::make_shared<AuthController>(Get::find<AuthServiceInterface>());
        // Its commands run behind the shared confirmation dialog, whose spinner waits for them.
        BusySourceRegistry::join(controller.get(), &AuthController::isLoading,
                                 &AuthController::changed);
        return controller;
    });
    Get::alias<AccountSession, AuthController>();
}
