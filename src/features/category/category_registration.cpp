/*
 * Tells the registry how to build the category feature, layer upon layer: the repository takes the
 * ApiClient, the service the repository, the controller the service, and the directory adapter the
 * controller. Each factory looks its dependency up when it runs, not when it is registered.
 */
#include "features/category/category_registration.h"

#include "api/api_client.h"
#include "features/category/controllers/category_controller.h"
#include "features/category/domain/repositories/category_repository.h"
#include "features/category/domain/services/category_service.h"
#include "features/category/helpers/category_directory_adapter.h"
#include "helper/get_di.h"
#include "helper/runtime/busy_source_registry.h"

void registerCategory() {
    Get::lazyPut<CategoryRepositoryInterface>(
        [] { return std::make_shared<CategoryRepository>(Get::find<ApiClient>()); },
        Startup::repositories);
    Get::lazyPut<CategoryServiceInterface>(
        [] { return std::make_shared<CategoryService>(Get::find<CategoryRepositoryInterface>()); },
        Startup::services);
    // Joining happens inside the factory, so whoever gets the controller gets one whose busy state
    // the dialogs already follow.
    Get::lazyPut<CategoryController>([] {
        auto controller =
            std::make_shared<CategoryController>(Get::find<CategoryServiceInterface>());
        // Its commands run behind the shared confirmation dialog, whose spinner waits for them.
        BusySourceRegistry::join(controller.get(), &CategoryController::isBusy,
                                 &CategoryController::busyChanged);
        return controller;
    });
    // The product screens read the tree through this interface.
    Get::lazyPut<CategoryDirectory>(
        [] { return std::make_shared<CategoryDirectoryAdapter>(Get::find<CategoryController>()); });
}
