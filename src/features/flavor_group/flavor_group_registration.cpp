#include "features/flavor_group/flavor_group_registration.h"

#include "api/api_client.h"
#include "features/flavor_group/controllers/flavor_group_controller.h"
#include "features/flavor_group/domain/repositories/flavor_group_repository.h"
#include "features/flavor_group/domain/services/flavor_group_service.h"
#include "helper/busy_source_registry.h"
#include "helper/get_di.h"

void registerFlavorGroup() {
    auto& repository = Get::put<FlavorGroupRepositoryInterface>(
        std::make_shared<FlavorGroupRepository>(Get::find<ApiClient>()));
    auto& service =
        Get::put<FlavorGroupServiceInterface>(std::make_shared<FlavorGroupService>(repository));
    Get::lazyPut<FlavorGroupController>([&service] {
        auto controller = std::make_shared<FlavorGroupController>(service);
        if (auto* busy = Get::tryFind<BusySourceRegistry>()) {
            FlavorGroupController* c = controller.get();
            busy->add(
                c, [c] { return c->isBusy(); }, &FlavorGroupController::busyChanged);
        }
        return controller;
    });
}
