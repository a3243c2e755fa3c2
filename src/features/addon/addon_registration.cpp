#include "features/addon/addon_registration.h"

#include "api/api_client.h"
#include "features/addon/controllers/addon_controller.h"
#include "features/addon/domain/repositories/addon_repository.h"
#include "features/addon/domain/services/addon_service.h"
#include "helper/busy_source_registry.h"
#include "helper/get_di.h"

void registerAddon() {
    auto& repository = Get::put<AddonRepositoryInterface>(
        std::make_shared<AddonRepository>(Get::find<ApiClient>()));
    auto& service = Get::put<AddonServiceInterface>(std::make_shared<AddonService>(repository));
    Get::lazyPut<AddonController>([&service] {
        auto controller = std::make_shared<AddonController>(service);
        if (auto* busy = Get::tryFind<BusySourceRegistry>()) {
            AddonController* c = controller.get();
            busy->add(
                c, [c] { return c->isLoading(); }, &AddonController::isLoadingChanged);
        }
        return controller;
    });
}
