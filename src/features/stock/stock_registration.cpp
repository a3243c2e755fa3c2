#include "features/stock/stock_registration.h"

#include "api/api_client.h"
#include "features/stock/controllers/stock_controller.h"
#include "features/stock/controllers/stock_entry_controller.h"
#include "features/stock/domain/repositories/stock_repository.h"
#include "features/stock/domain/services/stock_service.h"
#include "helper/get_di.h"

void registerStock() {
    Get::lazyPut<StockRepositoryInterface>(
        [] { return std::make_shared<StockRepository>(Get::find<ApiClient>()); },
        Startup::repositories);
    Get::lazyPut<StockServiceInterface>(
        [] { return std::make_shared<StockService>(Get::find<StockRepositoryInterface>()); },
        Startup::services);
    Get::lazyPut<StockController>(
        [] { return std::make_shared<StockController>(Get::find<StockServiceInterface>()); },
        Startup::stock);
    Get::lazyPut<StockEntryController>(
        [] { return std::make_shared<StockEntryController>(Get::find<StockServiceInterface>()); },
        Startup::stock);
}
