/*
 * Registers one factory per layer, each finding the layer beneath it by type: the controller asks
 * for the service interface, the service for the repository interface, the repository for the
 * ApiClient. The ApiClient therefore has to be findable when the repository is built.
 */
#include "features/addon_group/addon_group_registration.h"

#include "api/api_client.h"
#include "features/addon_group/controllers/addon_group_controller.h"
#include "features/addon_group/domain/repositories/addon_group_repository.h"
#include "features/addon_group/domain/services/addon_group_service.h"
#include "helper/get_di.h"
#include "helper/runtime/busy_source_registry.h"

void registerAddonGroup() {
    Get::lazyPut<AddonGroupRepositoryInterface>(
        [] { return std::make_shared<AddonGroupRepository>(Get::find<ApiClient>()); },
        Startup::repositories);
    Get::lazyPut<AddonGroupServiceInterface>(
        [] {
            return std::make_shared<AddonGroupService>(Get::find<AddonGroupRepositoryInterface>());
        },
        Startup::services);
    Get::lazyPut<AddonGroupController>([] {
        // Held in a local so that the instance joined to the busy sources is the very one
        // returned.
        auto controller =
            std::make_shared<AddonGroupController>(Get::find<AddonGroupServiceInterface>());
        // Its commands run behind the shared confirmation dialog, whose spinner waits for them.
        BusySourceRegistry::join(controller.get(), &AddonGroupController::isBusy,
                                 &AddonGroupController::busyChanged);
        return controller;
    });
}
