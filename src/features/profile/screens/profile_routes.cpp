#include "features/profile/screens/profile_routes.h"

#include "common/controllers/theme_controller.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/dashboard/controllers/nav_customization_controller.h"
#include "features/dashboard/screens/dashboard_slot_screens.h"
#include "features/home/controllers/home_view_preference_controller.h"
#include "features/profile/controllers/advanced_print_controller.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/profile/screens/configuracoes_screen.h"
#include "features/profile/screens/dados_empresa_screen.h"
#include "features/profile/screens/profile_screen.h"
#include "features/profile/screens/update_profile_screen.h"
#include "helper/get_di.h"
#include "helper/navigation/menu_direct_screens.h"
#include "helper/route_helper.h"
#include "interface/device_session_registry.h"
#include "interface/issuer_data_page.h"
#include "interface/payment_methods_module.h"
#include "interface/server_config.h"

ProfileScreenDependencies profileScreenDependencies() {
    ProfileScreenDependencies dependencies;
    dependencies.profile = Get::tryFind<ProfileController>();
    dependencies.auth = Get::tryFind<AuthController>();
    dependencies.config = Get::tryFind<ServerConfig>();
    dependencies.theme = Get::tryFind<ThemeController>();
    dependencies.homeView = Get::tryFind<HomeViewPreferenceController>();
    dependencies.advancedPrint = Get::tryFind<AdvancedPrintController>();
    dependencies.nav = Get::tryFind<NavCustomizationController>();
    dependencies.sessions = Get::tryFind<DeviceSessionRegistry>();
    dependencies.paymentMethods = Get::tryFind<PaymentMethodsModule>();
    dependencies.issuerData = Get::tryFind<IssuerDataPage>();
    return dependencies;
}

void registerProfileRoutes() {
    // The hub and the editor show the profile: without its controller they are not built.
    const auto withProfile = [] {
        ProfileScreenDependencies dependencies = profileScreenDependencies();
        dependencies.profile = &Get::find<ProfileController>();
        return dependencies;
    };
    RouteHelper::registerRoute(RouteHelper::profile,
                               [withProfile](const RouteParams&, const QVariant&) {
                                   return new ProfileScreen(withProfile());
                               });
    RouteHelper::registerRoute(RouteHelper::updateProfile,
                               [withProfile](const RouteParams&, const QVariant&) {
                                   return new UpdateProfileScreen(withProfile());
                               });
    DashboardSlotScreens::registerEmbedded(QStringLiteral("configuracoes"), [] {
        return new ConfiguracoesScreen(true, profileScreenDependencies());
    });
    MenuDirectScreens::registerScreen(MenuDirectScreen::configuracoes, [] {
        return new ConfiguracoesScreen(false, profileScreenDependencies());
    });
    MenuDirectScreens::registerScreen(MenuDirectScreen::dadosEmpresa, [] {
        return new DadosEmpresaScreen(profileScreenDependencies());
    });
}
