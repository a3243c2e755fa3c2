#include "app/app_wiring.h"

#include <QFileInfo>

#include "api/api_registration.h"
#include "common/controllers/theme_registration.h"
#include "common/widgets/alert_banner_widget_factory.h"
#include "features/access_control/access_control_registration.h"
#include "features/addon/addon_registration.h"
#include "features/addon_group/addon_group_registration.h"
#include "features/auth/auth_registration.h"
#include "features/category/category_registration.h"
#include "features/dashboard/dashboard_registration.h"
#include "features/device_session/device_session_registration.h"
#include "features/employee/employee_registration.h"
#include "features/flavor_group/flavor_group_registration.h"
#include "features/forgot_password/forgot_password_registration.h"
#include "features/html/screens/html_routes.h"
#include "features/language/language_registration.h"
#include "features/language/screens/language_routes.h"
#include "features/order/order_registration.h"
#include "features/profile/profile_registration.h"
#include "features/restaurant/restaurant_registration.h"
#include "features/splash/screens/splash_routes.h"
#include "features/splash/splash_registration.h"
#include "features/update/screens/update_routes.h"
#include "features/update/update_registration.h"
#include "helper/busy_source_registry.h"
#include "helper/get_di.h"
#include "platform/audio_player_multimedia.h"
#include "platform/code_signature.h"
#include "platform/connectivity.h"
#include "platform/device_info.h"
#include "platform/external_browser.h"
#include "platform/process_launcher.h"
#include "platform/secret_store.h"
#include "platform/widgets/file_dialog_image_picker.h"
#include "util/preferences_store.h"

namespace AppWiring {

void registerPlatform(PreferencesStore& store) {
    // Credentials live beside the settings, never inside them.
    Get::put<SecretStore>(std::shared_ptr<SecretStore>(
        SecretStore::createDefault(QFileInfo(store.filePath()).absolutePath())));
    Get::lazyPut<Connectivity>(
        [] { return std::shared_ptr<Connectivity>(Connectivity::createDefault()); });
    Get::lazyPut<CodeSignature>(
        [] { return std::shared_ptr<CodeSignature>(CodeSignature::createDefault()); });
    Get::lazyPut<ProcessLauncher>(
        [] { return std::shared_ptr<ProcessLauncher>(ProcessLauncher::createDefault()); });
    Get::lazyPut<ImagePicker>([] { return std::make_shared<FileDialogImagePicker>(); });
    Get::lazyPut<ExternalBrowser>([] { return std::make_shared<DesktopExternalBrowser>(); });
    Get::lazyPut<DeviceInfo>(
        [] { return std::shared_ptr<DeviceInfo>(DeviceInfo::createDefault()); });
    Get::lazyPut<AudioPlayerFactory>(
        [] { return std::make_shared<MultimediaAudioPlayerFactory>(); });
    Get::lazyPut<AlertBannerFactory>([] { return std::make_shared<AlertBannerWidgetFactory>(); });
    Get::putNew<BusySourceRegistry>();
}

TranslationTable init(std::shared_ptr<PreferencesStore> store) {
    PreferencesStore& prefs = Get::put<PreferencesStore>(std::move(store));
    registerPlatform(prefs);
    registerApi();

    // Repositories and services under their interfaces, controllers for their first lookup.
    registerSplash();
    registerAutoUpdate();
    registerLanguage();
    registerAuth();
    registerProfile();
    registerRestaurant();
    registerEmployee();
    registerTheme();
    registerForgotPassword();
    registerCategory();
    registerAddon();
    registerAddonGroup();
    registerFlavorGroup();
    registerOrder();

    // Screens reachable by route.
    registerSplashRoutes();
    registerUpdateRoutes();
    registerHtmlRoutes();
    registerLanguageRoutes();

    // Controllers that live from start, in start-up order.
    createAccessControl();
    createNavCustomizationController();
    createAdvancedPrintController();
    createDeviceSessionController();

    return Messages::loadTable();
}

}  // namespace AppWiring
