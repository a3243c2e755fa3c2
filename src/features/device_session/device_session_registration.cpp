/*
 * Registers a factory for the controller; the repository and its dependencies are looked up when
 * that factory runs, not when this function is called.
 */
#include "features/device_session/device_session_registration.h"

#include "api/api_client.h"
#include "features/device_session/device_session_controller.h"
#include "features/device_session/device_session_repository.h"
#include "helper/get_di.h"
#include "interface/server_config.h"
#include "platform/device_info.h"
#include "platform/secure_random.h"
#include "util/preferences_store.h"

void registerDeviceSession() {
    Get::lazyPut<DeviceSessionController>(
        [] {
            // The splash holds the version; it is asked when a registration is built.
            const auto appVersion = [] {
                // Gives an empty version while no ServerConfig is registered. Since the lookup is
                // repeated for each payload, a later registration picks up the version once it is
                // there.
                const ServerConfig* config = Get::tryFind<ServerConfig>();
                return config ? config->appVersion() : QString();
            };
            auto repository = std::make_unique<DeviceSessionRepository>(
                Get::find<ApiClient>(), Get::find<PreferencesStore>(), Get::tryFind<DeviceInfo>(),
                secureRandomBytes, appVersion);
            return std::make_shared<DeviceSessionController>(std::move(repository));
        },
        Startup::deviceSession);
    Get::alias<DeviceSessionRegistry, DeviceSessionController>();
}
