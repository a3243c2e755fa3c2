#include "helper/app_wiring.h"

#include <QDir>
#include <QFileInfo>

#include "api/api_registration.h"
#include "common/theme_registration.h"
#include "features/auth/auth_registration.h"
#include "features/dashboard/nav_customization_registration.h"
#include "features/language/language_registration.h"
#include "features/profile/profile_registration.h"
#include "features/splash/splash_registration.h"
#include "helper/get_di.h"
#include "platform/secret_store.h"
#include "util/preferences_store.h"

namespace AppWiring {

namespace {

PreferencesStore& registerCore() {
    auto& store = Get::putNew<PreferencesStore>();
    // Credentials live beside the settings, never inside them.
    Get::put<SecretStore>(std::shared_ptr<SecretStore>(
        SecretStore::createDefault(QFileInfo(store.filePath()).absolutePath())));
    return store;
}

}  // namespace

TranslationTable init() {
    PreferencesStore& store = registerCore();
    registerApi(store);

    // Repositories and services under their interfaces, controllers for their first lookup.
    registerSplash();
    registerAutoUpdate();
    registerLanguage();
    registerAuth();
    registerProfile();
    registerTheme();

    // Screens reachable by route.
    registerSplashRoutes();

    // Controllers that live from start, in start-up order.
    createNavCustomizationController();
    createAdvancedPrintController();

    return loadTranslations();
}

}  // namespace AppWiring
