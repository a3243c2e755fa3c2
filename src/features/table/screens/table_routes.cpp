/*
 * Gathers the controllers that the tables floor and its settings sheet need and registers the
 * floor under two entries, a route and a dashboard slot. Both entries build their dependencies
 * when a screen is asked for, not at registration. The floor reaches settings and payment through
 * callbacks stored in those dependencies, so the screen itself does not look these up.
 */
#include "features/table/screens/table_routes.h"

#include "features/access_control/controllers/access_control_controller.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/dashboard/screens/dashboard_slot_screens.h"
#include "features/table/controllers/table_controller.h"
#include "features/table/controllers/table_order_taking.h"
#include "features/table/controllers/table_payment_sheet_opener.h"
#include "features/table/controllers/table_printing.h"
#include "features/table/controllers/table_reprint_prompt.h"
#include "features/table/helpers/table_floor_rules.h"
#include "features/table/screens/table_settings_screen.h"
#include "features/table/screens/tables_screen.h"
#include "features/table/widgets/floor_notice.h"
#include "helper/get_di.h"
#include "helper/route_helper.h"
#include "theme/material_icons.h"

// A dependency that is not registered leaves its pointer null, so callers test the ones they
// cannot do without.
TableSettingsDeps tableSettingsDeps() {
    TableSettingsDeps deps;
    deps.tables = Get::tryFind<TableController>();
    deps.auth = Get::tryFind<AuthController>();
    return deps;
}

// `deps` is a local of the coroutine and so lives in its frame until the awaited sheet has ended.
QCoro::Task<> openTableSettings() {
    const TableSettingsDeps deps = tableSettingsDeps();
    if (!deps.tables) co_return;
    co_await TableSettingsScreen::open(deps);
}

TablesScreenDeps tablesScreenDeps() {
    TablesScreenDeps deps;
    deps.tables = Get::tryFind<TableController>();
    deps.auth = Get::tryFind<AuthController>();
    deps.access = Get::tryFind<AccessControlController>();
    deps.orderTaking = Get::tryFind<TableOrderTaking>();
    deps.printing = Get::tryFind<TablePrinting>();
    deps.reprintPrompt = Get::tryFind<TableReprintPrompt>();
    // Captures nothing: the settings dependencies are looked up afresh at each call.
    deps.openSettings = [] { return openTableSettings(); };
    // The payment sheet stands above the floor (it books through order taking); without it a
    // table with a back-end order opens nothing from "complete payment".
    if (TablePaymentSheetOpener* sheet = Get::tryFind<TablePaymentSheetOpener>()) {
        // Keeps a bare pointer to the opener, which therefore has to outlive each screen holding
        // these dependencies.
        deps.openPaymentSheet = [sheet](qint64 orderId,
                                        std::shared_ptr<RestaurantTableModel> table) {
            TablePaymentSheetHost host;
            // Maps the payment sheet's success flag to the floor's own notice, in the free colour
            // with a check or the occupied colour with an error mark.
            host.showToast = [](const QString& message, bool success) {
                if (success) {
                    showFloorNotice(message, TableFloorRules::freeColour,
                                    MaterialIcons::checkCircle);
                } else {
                    showFloorNotice(message, TableFloorRules::occupiedColour,
                                    MaterialIcons::errorOutline);
                }
            };
            // The task is handed back to the caller, who awaits it. `table` is dereferenced here,
            // so it must not be null.
            return sheet->showTablePaymentSheet(orderId, *table, std::move(host));
        };
    }
    return deps;
}

// The two factories differ in the last argument, false for the page and true for the embedded
// slot. Each returns null when there is no table controller.
void registerTableRoutes() {
    RouteHelper::registerRoute(RouteHelper::tables,
                               [](const RouteParams&, const QVariant&) -> QWidget* {
                                   const TablesScreenDeps deps = tablesScreenDeps();
                                   if (!deps.tables) return nullptr;
                                   return new TablesScreen(deps, false);
                               });
    DashboardSlotScreens::registerEmbedded(QStringLiteral("tables"), []() -> QWidget* {
        const TablesScreenDeps deps = tablesScreenDeps();
        if (!deps.tables) return nullptr;
        return new TablesScreen(deps, true);
    });
}
