/*
 * Registers the builders of two pages, the campaign list and one campaign's details. Each builder
 * looks up the controller with Get::find and takes the picture address from the server
 * configuration. Registration creates no screen and needs no controller yet, as both lookups sit
 * inside the builders.
 */
#include "features/campaign/screens/campaign_routes.h"

#include "features/campaign/controllers/campaign_controller.h"
#include "features/campaign/screens/campaign_details_screen.h"
#include "features/campaign/screens/campaign_screen.h"
#include "helper/get_di.h"
#include "helper/route_helper.h"
#include "interface/server_config.h"

namespace {

// An empty string stands for each gap on the way: no ServerConfig, no configuration model, no base
// addresses, or no campaign address among them.
QString campaignImageBase() {
    if (const ServerConfig* config = Get::tryFind<ServerConfig>())
        if (const std::optional<ConfigModel>& model = config->configModel();
            model && model->baseUrls)
            return model->baseUrls->campaignImageUrl.value_or(QString());
    return QString();
}

}  // namespace

void registerCampaignRoutes() {
    RouteHelper::registerRoute(RouteHelper::campaign, [](const RouteParams&, const QVariant&) {
        CampaignScreenDeps deps;
        deps.controller = &Get::find<CampaignController>();
        // The function itself is handed over, so the list asks for the address again at each
        // rebuild; the details page below gets the text as it stands when the page is built.
        deps.imageBase = campaignImageBase;
        return new CampaignScreen(std::move(deps));
    });
    // The card hands its campaign over; an address typed without one shows an empty campaign.
    RouteHelper::registerRoute(
        RouteHelper::campaignDetails, [](const RouteParams&, const QVariant& argument) {
            CampaignDetailsScreenDeps deps;
            deps.controller = &Get::find<CampaignController>();
            deps.imageBase = campaignImageBase();
            return new CampaignDetailsScreen(std::move(deps), argument.value<CampaignModel>());
        });
}
