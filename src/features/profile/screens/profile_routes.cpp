/*
 * Tells the router, the dashboard and the main menu how to build the profile feature's screens.
 * Each registration stores a factory, and the owners are looked up when that factory runs, so a
 * screen gets the controllers present at its opening. The hub and the editor insist on a
 * ProfileController, while the settings and company pages accept missing owners.
 */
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
#include "interface/server_config.h"

// tryFind() leaves a null pointer for whatever is not registered, so a screen given these owners
// has to check each one before use.
ProfileScreenDeps profileScreenDeps() {
    ProfileScreenDeps deps;
    deps.profile = Get::tryFind<ProfileController>();
    deps.auth = Get::tryFind<AuthController>();
    deps.config = Get::tryFind<ServerConfig>();
    deps.theme = Get::tryFind<ThemeController>();
    deps.homeView = Get::tryFind<HomeViewPreferenceController>();
    deps.advancedPrint = Get::tryFind<AdvancedPrintController>();
    deps.nav = Get::tryFind<NavCustomizationController>();
    deps.sessions = Get::tryFind<DeviceSessionRegistry>();
    return deps;
}

void registerProfileRoutes() {
    // The hub and the editor show the profile: without its controller they are not built.
    const auto withProfile = [] {
        ProfileScreenDeps deps = profileScreenDeps();
        // Replaces the possibly null pointer from tryFind(). ProfileScreen dereferences
        // deps.profile in its constructor, so it must not be handed a null one.
        deps.profile = &Get::find<ProfileController>();
        return deps;
    };
    // The route lambdas hold withProfile by value, as the local is gone once this function returns
    // and the routes are opened later.
    RouteHelper::registerRoute(RouteHelper::profile,
                               [withProfile](const RouteParams&, const QVariant&) {
                                   return new ProfileScreen(withProfile());
                               });
    RouteHelper::registerRoute(RouteHelper::updateProfile,
                               [withProfile](const RouteParams&, const QVariant&) {
                                   return new UpdateProfileScreen(withProfile());
                               });
    // Same screen as the menu page below; true only removes the back arrow for the slot.
    DashboardSlotScreens::registerEmbedded(QStringLiteral("configuracoes"), [] {
        return new ConfiguracoesScreen(true, profileScreenDeps());
    });
    MenuDirectScreens::registerScreen(MenuDirectScreen::configuracoes, [] {
        return new ConfiguracoesScreen(false, profileScreenDeps());
    });
    MenuDirectScreens::registerScreen(MenuDirectScreen::dadosEmpresa,
                                      [] { return new DadosEmpresaScreen(profileScreenDeps()); });
}
