/*
 * Registers the three layers of the language feature, with each builder fetching what it needs
 * from the registry when it runs.
 */
#include "features/language/language_registration.h"

#include "api/api_client.h"
#include "api/auth_token_store.h"
#include "features/language/controllers/localization_controller.h"
#include "features/language/domain/repositories/language_repository.h"
#include "features/language/domain/services/language_service.h"
#include "helper/get_di.h"
#include "util/preferences_store.h"

void registerLanguage() {
    // Registered under the interface type because the service's builder looks it up by that type.
    // The same holds for the service, which the controller's builder asks for by its interface.
    Get::lazyPut<LanguageRepositoryInterface>(
        [] {
            return std::make_shared<LanguageRepository>(
                Get::find<ApiClient>(), Get::find<PreferencesStore>(), Get::find<AuthTokenStore>());
        },
        Startup::repositories);
    Get::lazyPut<LanguageServiceInterface>(
        [] { return std::make_shared<LanguageService>(Get::find<LanguageRepositoryInterface>()); },
        Startup::services);
    Get::lazyPut<LocalizationController>([] {
        return std::make_shared<LocalizationController>(Get::find<LanguageServiceInterface>());
    });
}
