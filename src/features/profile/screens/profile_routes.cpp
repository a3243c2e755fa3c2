#include "features/profile/screens/profile_routes.h"

#include "features/dashboard/screens/dashboard_slot_screens.h"
#include "features/profile/screens/configuracoes_screen.h"
#include "helper/route_helper.h"

void registerProfileRoutes() {
    DashboardSlotScreens::registerEmbedded(QStringLiteral("configuracoes"), [] {
        return new ConfiguracoesScreen(true, ConfiguracoesScreen::fromContainer());
    });
}
