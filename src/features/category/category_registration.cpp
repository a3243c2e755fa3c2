#include "features/category/category_registration.h"

#include "api/api_client.h"
#include "features/category/controllers/category_controller.h"
#include "features/category/domain/repositories/category_repository.h"
#include "features/category/domain/services/category_service.h"
#include "helper/busy_source_registry.h"
#include "helper/get_di.h"

void registerCategory() {
    auto& repository = Get::put<CategoryRepositoryInterface>(
        std::make_shared<CategoryRepository>(Get::find<ApiClient>()));
    auto& service =
        Get::put<CategoryServiceInterface>(std::make_shared<CategoryService>(repository));
    Get::lazyPut<CategoryController>([&service] {
        auto controller = std::make_shared<CategoryController>(service);
        if (auto* busy = Get::tryFind<BusySourceRegistry>()) {
            CategoryController* c = controller.get();
            busy->add(
                c, [c] { return c->isBusy(); }, &CategoryController::busyChanged);
        }
        return controller;
    });
}
