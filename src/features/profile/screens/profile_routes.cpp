#include "features/profile/screens/profile_routes.h"

#include "features/auth/controllers/auth_controller.h"
#include "features/dashboard/screens/dashboard_slot_screens.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/profile/screens/configuracoes_screen.h"
#include "features/profile/screens/profile_screen.h"
#include "features/profile/screens/update_profile_screen.h"
#include "helper/get_di.h"
#include "helper/route_helper.h"
#include "interface/server_config.h"

void registerProfileRoutes() {
    RouteHelper::registerRoute(RouteHelper::profile, [](const RouteParams&, const QVariant&) {
        return new ProfileScreen(Get::find<ProfileController>(), Get::tryFind<AuthController>(),
                                 Get::tryFind<ServerConfig>());
    });
    RouteHelper::registerRoute(RouteHelper::updateProfile, [](const RouteParams&, const QVariant&) {
        return new UpdateProfileScreen(Get::find<ProfileController>(),
                                       Get::tryFind<AuthController>(),
                                       Get::tryFind<ServerConfig>());
    });
    DashboardSlotScreens::registerEmbedded(QStringLiteral("configuracoes"), [] {
        return new ConfiguracoesScreen(true, ConfiguracoesScreen::fromContainer());
    });
}
