#pragma once

#include <QList>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/campaign/domain/models/campaign_model.h"

class CampaignServiceInterface {
public:
    virtual ~CampaignServiceInterface() = default;

    virtual QCoro::Task<std::optional<QList<CampaignModel>>> getCampaignList() = 0;
    virtual QCoro::Task<bool> joinCampaign(qint64 campaignId) = 0;
    virtual QCoro::Task<bool> leaveCampaign(qint64 campaignId) = 0;
    // For "joined" the campaigns the restaurant takes part in, in order; for any other type all.
    virtual QList<CampaignModel> filterCampaign(const QString& type,
                                                const QList<CampaignModel>& list) const = 0;
};
