#pragma once

#include <QList>

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/campaign/domain/models/campaign_model.h"
#include "interface/repository_interface.h"

// The platform's campaigns on the back end. A refused answer has been shown to the user by the
// REST client before these see it; only a 200 counts as success.
class CampaignRepositoryInterface : public RepositoryInterface {
public:
    ~CampaignRepositoryInterface() override = default;

    // In the order received; none unless a 200 brought a list.
    virtual QCoro::Task<std::optional<QList<CampaignModel>>> getCampaignList() = 0;
    virtual QCoro::Task<bool> joinCampaign(qint64 campaignId) = 0;
    virtual QCoro::Task<bool> leaveCampaign(qint64 campaignId) = 0;
};
