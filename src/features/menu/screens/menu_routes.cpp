/*
 * Connects the menu to the container and the navigator. Opening it remembers the current route,
 * then shows a MenuScreen in a bottom sheet, with its controllers looked up when the sheet is
 * made.
 */
#include "features/menu/screens/menu_routes.h"

#include "features/auth/controllers/auth_controller.h"
#include "features/dashboard/controllers/nav_customization_controller.h"
#include "features/menu/helpers/menu_actions.h"
#include "features/menu/screens/menu_screen.h"
#include "features/profile/controllers/advanced_print_controller.h"
#include "features/profile/controllers/profile_controller.h"
#include "helper/get_di.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "interface/server_config.h"

namespace {

QCoro::Task<> showMenuSheet() {
    // Named before the await, because GCC 12 destroys a temporary std::function argument twice.
    ViewFactory sheet = [] { return new MenuScreen(mainMenuOwners()); };
    co_await Navigation::showView(ViewKind::bottomSheet, std::move(sheet));
}

}  // namespace

MainMenuOwners mainMenuOwners() {
    MainMenuOwners owners;
    owners.auth = Get::tryFind<AuthController>();
    owners.profile = Get::tryFind<ProfileController>();
    owners.nav = Get::tryFind<NavCustomizationController>();
    owners.advancedPrint = Get::tryFind<AdvancedPrintController>();
    owners.config = Get::tryFind<ServerConfig>();
    return owners;
}

void abrirMenuSheet() {
    // menuPodeReabrir later compares against this route, so each opening, including a reopening,
    // stores it anew.
    MenuSheetOrigin::remember(Navigation::currentRoute());
    runDetached(showMenuSheet(), QStringLiteral("menu principal"));
}
