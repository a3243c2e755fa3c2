#include "features/addon_group/addon_group_registration.h"

#include "api/api_client.h"
#include "features/addon_group/controllers/addon_group_controller.h"
#include "features/addon_group/domain/repositories/addon_group_repository.h"
#include "features/addon_group/domain/services/addon_group_service.h"
#include "helper/busy_source_registry.h"
#include "helper/get_di.h"

void registerAddonGroup() {
    auto& repository = Get::put<AddonGroupRepositoryInterface>(
        std::make_shared<AddonGroupRepository>(Get::find<ApiClient>()));
    auto& service =
        Get::put<AddonGroupServiceInterface>(std::make_shared<AddonGroupService>(repository));
    Get::lazyPut<AddonGroupController>([&service] {
        auto controller = std::make_shared<AddonGroupController>(service);
        if (auto* busy = Get::tryFind<BusySourceRegistry>()) {
            AddonGroupController* c = controller.get();
            busy->add(
                c, [c] { return c->isBusy(); }, &AddonGroupController::busyChanged);
        }
        return controller;
    });
}
