#include "features/table/screens/table_routes.h"

#include "features/auth/controllers/auth_controller.h"
#include "features/table/controllers/table_controller.h"
#include "features/table/screens/table_settings_screen.h"
#include "helper/get_di.h"

TableSettingsDependencies tableSettingsDependencies() {
    TableSettingsDependencies deps;
    deps.tables = Get::tryFind<TableController>();
    deps.auth = Get::tryFind<AuthController>();
    return deps;
}

QCoro::Task<> openTableSettings() {
    const TableSettingsDependencies deps = tableSettingsDependencies();
    if (!deps.tables) co_return;
    co_await TableSettingsScreen::open(deps);
}
