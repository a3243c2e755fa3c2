/*
 * Tells the dependency container how to build the stock objects. Each factory captures nothing and
 * looks up what it needs when it runs, so the chain goes from the API client through a repository
 * and a service to the controllers. The levels, the entries and the manual entries work on one
 * service interface, the counts on another.
 */
#include "features/stock/stock_registration.h"

#include "api/api_client.h"
#include "features/category/domain/services/category_service_interface.h"
#include "features/restaurant/controllers/restaurant_controller.h"
#include "features/stock/controllers/manual_entry_controller.h"
#include "features/stock/controllers/stock_balance_controller.h"
#include "features/stock/controllers/stock_controller.h"
#include "features/stock/controllers/stock_entry_controller.h"
#include "features/stock/domain/repositories/stock_balance_repository.h"
#include "features/stock/domain/repositories/stock_repository.h"
#include "features/stock/domain/services/stock_balance_service.h"
#include "features/stock/domain/services/stock_service.h"
#include "features/stock/helpers/stock_category_names_helper.h"
#include "helper/get_di.h"

void registerStock() {
    // Registered under the interface, the type the service factory asks for; a lookup by the
    // concrete class would not match this key.
    Get::lazyPut<StockRepositoryInterface>(
        [] { return std::make_shared<StockRepository>(Get::find<ApiClient>()); },
        Startup::repositories);
    Get::lazyPut<StockServiceInterface>(
        [] { return std::make_shared<StockService>(Get::find<StockRepositoryInterface>()); },
        Startup::services);
    // This controller and the next two find the same StockServiceInterface, so replacing that
    // registration changes all three.
    Get::lazyPut<StockController>(
        [] { return std::make_shared<StockController>(Get::find<StockServiceInterface>()); },
        Startup::stock);
    Get::lazyPut<StockEntryController>(
        [] { return std::make_shared<StockEntryController>(Get::find<StockServiceInterface>()); },
        Startup::stock);
    Get::lazyPut<ManualEntryController>(
        [] { return std::make_shared<ManualEntryController>(Get::find<StockServiceInterface>()); },
        Startup::stock);
    Get::lazyPut<StockBalanceRepositoryInterface>(
        [] { return std::make_shared<StockBalanceRepository>(Get::find<ApiClient>()); },
        Startup::repositories);
    Get::lazyPut<StockBalanceServiceInterface>(
        [] {
            return std::make_shared<StockBalanceService>(
                Get::find<StockBalanceRepositoryInterface>());
        },
        Startup::services);
    // The catalogue and the categories are looked for at each use: the counts work, with no
    // products or names, on a wiring that has neither.
    Get::lazyPut<StockCategoryNamesHelper>([] {
        // The helper is the one registration here without a Startup phase. The balance
        // controller's factory asks for it, so it is needed when that controller is made.
        StockCategoryNamesDeps deps;
        // The helper receives functions, not pointers, and tryFind in place of find, so a missing
        // registration surfaces at the call and not while the helper is made.
        deps.restaurant = [] { return Get::tryFind<RestaurantController>(); };
        deps.categories = [] { return Get::tryFind<CategoryServiceInterface>(); };
        return std::make_shared<StockCategoryNamesHelper>(std::move(deps));
    });
    Get::lazyPut<StockBalanceController>(
        [] {
            return std::make_shared<StockBalanceController>(
                Get::find<StockBalanceServiceInterface>(), Get::find<StockCategoryNamesHelper>());
        },
        Startup::stock);
}
