/*
 * Passes loads, joins and leaves straight to the repository and filters lists already in memory.
 */
#include "features/campaign/domain/services/campaign_service.h"

#include "features/campaign/domain/repositories/campaign_repository_interface.h"

CampaignService::CampaignService(CampaignRepositoryInterface& repository)
    : _repository(repository) {}

// Not a coroutine itself: the repository's own task goes to the caller, who awaits it.
QCoro::Task<std::optional<QList<CampaignModel>>> CampaignService::getCampaignList() {
    return _repository.getCampaignList();
}

QCoro::Task<bool> CampaignService::joinCampaign(qint64 campaignId) {
    return _repository.joinCampaign(campaignId);
}

QCoro::Task<bool> CampaignService::leaveCampaign(qint64 campaignId) {
    return _repository.leaveCampaign(campaignId);
}

QList<CampaignModel> CampaignService::filterCampaign(const QString& type,
                                                     const QList<CampaignModel>& list) const {
    // The match is exact, so "Joined" or an empty type gives the whole list.
    if (type != QStringLiteral("joined")) return list;
    QList<CampaignModel> joined;
    for (const CampaignModel& campaign : list)
        if (campaign.joined()) joined.append(campaign);
    return joined;
}
