/*
 * Registers how the splash repository, service and controller are built. Each factory looks up
 * what it depends on only when it runs, so the chain leads from the controller through the service
 * and repository interfaces to the client and the store.
 */
#include "features/splash/splash_registration.h"

#include "api/api_client.h"
#include "features/splash/controllers/splash_controller.h"
#include "features/splash/domain/repositories/splash_repository.h"
#include "features/splash/domain/services/splash_service.h"
#include "helper/get_di.h"
#include "interface/server_config.h"
#include "util/preferences_store.h"

void registerSplash() {
    Get::lazyPut<SplashRepositoryInterface>(
        [] {
            // The repository keeps references to both objects, so they must outlive it.
            return std::make_shared<SplashRepository>(Get::find<ApiClient>(),
                                                      Get::find<PreferencesStore>());
        },
        Startup::repositories);
    Get::lazyPut<SplashServiceInterface>(
        [] { return std::make_shared<SplashService>(Get::find<SplashRepositoryInterface>()); },
        Startup::services);
    Get::lazyPut<SplashController>(
        [] { return std::make_shared<SplashController>(&Get::find<SplashServiceInterface>()); });
    Get::alias<ServerConfig, SplashController>();
}
