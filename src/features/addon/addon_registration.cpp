/*
 * Registers how the add-on repository, service and controller are built, each factory looking up
 * the layer below it when it runs. The first two are tied to startup stages, repositories before
 * services.
 */
#include "features/addon/addon_registration.h"

#include "api/api_client.h"
#include "features/addon/controllers/addon_controller.h"
#include "features/addon/domain/repositories/addon_repository.h"
#include "features/addon/domain/services/addon_service.h"
#include "helper/get_di.h"
#include "helper/runtime/busy_source_registry.h"

void registerAddon() {
    Get::lazyPut<AddonRepositoryInterface>(
        [] { return std::make_shared<AddonRepository>(Get::find<ApiClient>()); },
        Startup::repositories);
    Get::lazyPut<AddonServiceInterface>(
        [] { return std::make_shared<AddonService>(Get::find<AddonRepositoryInterface>()); },
        Startup::services);
    // No startup stage is given here, so the controller waits for its first lookup. It joins the
    // busy sources before anyone receives it.
    Get::lazyPut<AddonController>([] {
        auto controller = std::make_shared<AddonController>(Get::find<AddonServiceInterface>());
        // Its commands run behind the shared confirmation dialog, whose spinner waits for them.
        BusySourceRegistry::join(controller.get(), &AddonController::isLoading,
                                 &AddonController::isLoadingChanged);
        return controller;
    });
}
