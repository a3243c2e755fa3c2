/*
 * Registers a factory for each stock route and fills the dependency structs those factories hand
 * to the screens. The structs are built when a route is opened, not when it is registered, so the
 * controllers are looked up at that moment. Controllers are kept as plain pointers into the
 * container, while the pickers and the order-taking controller are looked up again at each use and
 * may come back null.
 */
#include "features/stock/screens/stock_routes.h"

#include "features/category/helpers/category_selector.h"
#include "features/pos/controllers/pos_controller.h"
#include "features/restaurant/domain/models/product.h"
#include "features/stock/controllers/manual_entry_controller.h"
#include "features/stock/controllers/stock_balance_controller.h"
#include "features/stock/controllers/stock_controller.h"
#include "features/stock/controllers/stock_entry_controller.h"
#include "features/stock/helpers/stock_category_names_helper.h"
#include "features/stock/screens/stock_balance_create_screen.h"
#include "features/stock/screens/stock_balance_list_screen.h"
#include "features/stock/screens/stock_balance_summary_screen.h"
#include "features/stock/screens/stock_entry_screen.h"
#include "features/stock/screens/stock_history_screen.h"
#include "features/stock/screens/stock_screen.h"
#include "helper/get_di.h"
#include "helper/route_helper.h"
#include "platform/date_picker.h"
#include "platform/file_picker.h"
#include "util/debounce_timer.h"

// The screens only borrow these controllers, so the container must keep them alive as long as a
// screen uses them. The callbacks capture nothing and stay usable in any copy of the struct.
StockScreenDeps stockScreenDeps() {
    StockScreenDeps deps;
    deps.stock = &Get::find<StockController>();
    deps.entries = &Get::find<StockEntryController>();
    deps.manualEntries = &Get::find<ManualEntryController>();
    // Each call makes a new timer that belongs to the caller, so two fields never share one wait.
    deps.debounce = [] { return std::make_unique<QtDebounceTimer>(); };
    deps.datePicker = [] { return Get::tryFind<DatePicker>(); };
    deps.pickCategory = [] { return escolherCategoria(); };
    return deps;
}

StockBalanceScreenDeps stockBalanceScreenDeps() {
    StockBalanceScreenDeps deps;
    deps.balances = &Get::find<StockBalanceController>();
    deps.names = &Get::find<StockCategoryNamesHelper>();
    // Looked for at each search: a wiring without order taking finds nothing.
    deps.searchProduct = [](QString text) -> QCoro::Task<QList<Product>> {
        // The text is a by-value parameter, so it lives in the coroutine's own frame and outlasts
        // the caller's string while the search is awaited.
        PosController* pos = Get::tryFind<PosController>();
        if (!pos) co_return QList<Product>();
        co_return co_await pos->searchProduct(std::move(text));
    };
    deps.datePicker = [] { return Get::tryFind<DatePicker>(); };
    return deps;
}

StockEntryScreenDeps stockEntryScreenDeps() {
    StockEntryScreenDeps deps;
    deps.entries = &Get::find<StockEntryController>();
    deps.filePicker = [] { return Get::tryFind<FilePicker>(); };
    return deps;
}

// Must run before any of these routes is opened. Each factory makes a new screen with no parent
// and its own copy of the dependencies.
void registerStockRoutes() {
    RouteHelper::registerRoute(RouteHelper::stock, [](const RouteParams&, const QVariant&) {
        return new StockScreen(stockScreenDeps());
    });
    RouteHelper::registerRoute(RouteHelper::stockEntry, [](const RouteParams&, const QVariant&) {
        return new StockEntryScreen(stockEntryScreenDeps());
    });
    RouteHelper::registerRoute(RouteHelper::stockHistory, [](const RouteParams&, const QVariant&) {
        return new StockHistoryScreen(stockScreenDeps());
    });
    RouteHelper::registerRoute(RouteHelper::stockBalance, [](const RouteParams&, const QVariant&) {
        return new StockBalanceListScreen(stockBalanceScreenDeps());
    });
    RouteHelper::registerRoute(
        RouteHelper::stockBalanceCreate, [](const RouteParams& params, const QVariant&) {
            // The id is read from the route here, so the screen takes a plain number and needs no
            // knowledge of route parameters.
            return new StockBalanceCreateScreen(stockBalanceScreenDeps(),
                                                RouteHelper::readInt(params, QStringLiteral("id")));
        });
    RouteHelper::registerRoute(
        RouteHelper::stockBalanceSummary, [](const RouteParams& params, const QVariant&) {
            return new StockBalanceSummaryScreen(
                stockBalanceScreenDeps(), RouteHelper::readInt(params, QStringLiteral("id")));
        });
}
