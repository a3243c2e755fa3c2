/*
 * Registers factories for the campaign repository, service and controller, each looking up the
 * layer below it when it runs.
 */
#include "features/campaign/campaign_registration.h"

#include "api/api_client.h"
#include "features/campaign/controllers/campaign_controller.h"
#include "features/campaign/domain/repositories/campaign_repository.h"
#include "features/campaign/domain/services/campaign_service.h"
#include "helper/get_di.h"
#include "helper/runtime/busy_source_registry.h"

void registerCampaign() {
    Get::lazyPut<CampaignRepositoryInterface>(
        [] { return std::make_shared<CampaignRepository>(Get::find<ApiClient>()); },
        Startup::repositories);
    Get::lazyPut<CampaignServiceInterface>(
        [] { return std::make_shared<CampaignService>(Get::find<CampaignRepositoryInterface>()); },
        Startup::services);
    Get::lazyPut<CampaignController>([] {
        auto controller =
            std::make_shared<CampaignController>(Get::find<CampaignServiceInterface>());
        // The registry gets both the getter and the change signal of the busy flag, so the two
        // have to agree; setLoading changes the flag first and then emits.
        BusySourceRegistry::join(controller.get(), &CampaignController::isLoading,
                                 &CampaignController::isLoadingChanged);
        return controller;
    });
}
