/*
 * Registers the profile objects with the container, each as a factory that looks up its own
 * dependencies when it runs. The chain goes from repository to service to ProfileController, with
 * each step asking for the one before it through its interface. ProfileController is the only one
 * wired to another feature's signals.
 */
#include "features/profile/profile_registration.h"

#include "api/api_client.h"
#include "api/auth_token_store.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/profile/controllers/advanced_print_controller.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/profile/domain/repositories/profile_repository.h"
#include "features/profile/domain/services/profile_service.h"
#include "helper/get_di.h"
#include "helper/runtime/detached_task.h"
#include "util/preferences_store.h"

void registerProfile() {
    Get::lazyPut<ProfileRepositoryInterface>(
        [] {
            return std::make_shared<ProfileRepository>(
                Get::find<ApiClient>(), Get::find<PreferencesStore>(), Get::find<AuthTokenStore>());
        },
        Startup::repositories);
    Get::lazyPut<ProfileServiceInterface>(
        [] { return std::make_shared<ProfileService>(Get::find<ProfileRepositoryInterface>()); },
        Startup::services);
    Get::lazyPut<ProfileController>([] {
        auto profile = std::make_shared<ProfileController>(Get::find<ProfileServiceInterface>());
        // Without a registered AuthController the profile controller is still made; it just
        // follows no sign-in events.
        if (auto* auth = Get::tryFind<AuthController>()) {
            // The slots hold a plain pointer, since a captured shared_ptr would keep the
            // controller alive through its own connection. As p is also the context object, Qt
            // drops both connections when it is destroyed.
            ProfileController* p = profile.get();
            QObject::connect(auth, &AuthController::signedOut, p, &ProfileController::clearProfile);
            QObject::connect(auth, &AuthController::storeStatusChanged, p, [p] {
                runDetached(p->getProfile(), QStringLiteral("recarregar o perfil"));
            });
        }
        return profile;
    });
    Get::alias<ProfileLoader, ProfileController>();
    Get::lazyPut<AdvancedPrintController>(
        [] { return std::make_shared<AdvancedPrintController>(Get::find<PreferencesStore>()); },
        Startup::printSettings);
}
