/*
 * Tells the dependency container how to build the feature's repository, service and controller.
 * Each builder looks up the layer beneath it, so the chain runs from ApiClient through repository
 * and service to the controller.
 */
#include "features/flavor_group/flavor_group_registration.h"

#include "api/api_client.h"
#include "features/flavor_group/controllers/flavor_group_controller.h"
#include "features/flavor_group/domain/repositories/flavor_group_repository.h"
#include "features/flavor_group/domain/services/flavor_group_service.h"
#include "helper/get_di.h"
#include "helper/runtime/busy_source_registry.h"

void registerFlavorGroup() {
    Get::lazyPut<FlavorGroupRepositoryInterface>(
        [] { return std::make_shared<FlavorGroupRepository>(Get::find<ApiClient>()); },
        Startup::repositories);
    // The service keeps a plain reference to the repository, so the registered repository has to
    // remain available for as long as the service is used.
    Get::lazyPut<FlavorGroupServiceInterface>(
        [] {
            return std::make_shared<FlavorGroupService>(
                Get::find<FlavorGroupRepositoryInterface>());
        },
        Startup::services);
    Get::lazyPut<FlavorGroupController>([] {
        // Kept in a local so that it joins the registry before any caller receives it.
        auto controller =
            std::make_shared<FlavorGroupController>(Get::find<FlavorGroupServiceInterface>());
        // Its commands run behind the shared confirmation dialog, whose spinner waits for them.
        BusySourceRegistry::join(controller.get(), &FlavorGroupController::isBusy,
                                 &FlavorGroupController::busyChanged);
        return controller;
    });
}
