#include "features/stock/screens/stock_routes.h"

#include "features/stock/controllers/manual_entry_controller.h"
#include "features/stock/controllers/stock_controller.h"
#include "features/stock/controllers/stock_entry_controller.h"
#include "features/stock/screens/stock_history_screen.h"
#include "features/stock/screens/stock_screen.h"
#include "helper/get_di.h"
#include "helper/route_helper.h"
#include "platform/date_picker.h"
#include "util/debounce_timer.h"

StockScreenDeps stockScreenDeps() {
    StockScreenDeps deps;
    deps.stock = &Get::find<StockController>();
    deps.entries = &Get::find<StockEntryController>();
    deps.manualEntries = &Get::find<ManualEntryController>();
    deps.debounce = [] { return std::make_unique<QtDebounceTimer>(); };
    deps.datePicker = [] { return Get::tryFind<DatePicker>(); };
    return deps;
}

void registerStockRoutes() {
    RouteHelper::registerRoute(RouteHelper::stock, [](const RouteParams&, const QVariant&) {
        return new StockScreen(stockScreenDeps());
    });
    RouteHelper::registerRoute(RouteHelper::stockHistory, [](const RouteParams&, const QVariant&) {
        return new StockHistoryScreen(stockScreenDeps());
    });
}
