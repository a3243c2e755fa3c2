/*
 * Fetches the campaign list and sends joins and leaves through one shared helper, all over the API
 * client.
 */
#include "features/campaign/domain/repositories/campaign_repository.h"

#include "api/api_client.h"
#include "api/record_list.h"
#include "util/app_constants.h"
#include "util/json.h"

CampaignRepository::CampaignRepository(ApiClient& apiClient) : _apiClient(apiClient) {}

QCoro::Task<std::optional<QList<CampaignModel>>> CampaignRepository::getCampaignList() {
    const Response response = co_await _apiClient.getData(AppConstants::basicCampaignUri);
    co_return RecordList::read<CampaignModel>(response, QStringLiteral("campanhas"));
}

// The address is taken by value so that the coroutine owns it across the wait. Campaign 7 is sent
// as {"campaign_id": 7}, and any status but 200 gives false.
QCoro::Task<bool> CampaignRepository::put(QString uri, qint64 campaignId) {
    const Json body{{"campaign_id", campaignId}};
    const Response response = co_await _apiClient.putData(uri, body);
    co_return response.hasStatus(200);
}

QCoro::Task<bool> CampaignRepository::joinCampaign(qint64 campaignId) {
    return put(AppConstants::joinCampaignUri, campaignId);
}

QCoro::Task<bool> CampaignRepository::leaveCampaign(qint64 campaignId) {
    return put(AppConstants::leaveCampaignUri, campaignId);
}
