/*
 * Declares the campaign repository that works over the API client, joins and leaves sharing one
 * private sender.
 */
#pragma once

#include "features/campaign/domain/repositories/campaign_repository_interface.h"

class ApiClient;

class CampaignRepository final : public CampaignRepositoryInterface {
public:
    explicit CampaignRepository(ApiClient& apiClient);

    QCoro::Task<std::optional<QList<CampaignModel>>> getCampaignList() override;
    QCoro::Task<bool> joinCampaign(qint64 campaignId) override;
    QCoro::Task<bool> leaveCampaign(qint64 campaignId) override;

private:
    QCoro::Task<bool> put(QString uri, qint64 campaignId);

    /* Not owned; it has to outlive the repository. */
    ApiClient& _apiClient;
};
