/*
 * Declares the campaign service, which stands between the controller and the repository and adds
 * the filtering of a list.
 */
#pragma once

#include "features/campaign/domain/services/campaign_service_interface.h"

class CampaignRepositoryInterface;

class CampaignService final : public CampaignServiceInterface {
public:
    explicit CampaignService(CampaignRepositoryInterface& repository);

    QCoro::Task<std::optional<QList<CampaignModel>>> getCampaignList() override;
    QCoro::Task<bool> joinCampaign(qint64 campaignId) override;
    QCoro::Task<bool> leaveCampaign(qint64 campaignId) override;
    QList<CampaignModel> filterCampaign(const QString& type,
                                        const QList<CampaignModel>& list) const override;

private:
    /* Only borrowed: the repository has to outlive the service and the calls still running. */
    CampaignRepositoryInterface& _repository;
};
