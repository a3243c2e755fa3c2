#pragma once

#include <QList>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "common/controller.h"
#include "features/campaign/domain/models/campaign_model.h"

class CampaignServiceInterface;

// The platform's campaigns for the list and the details: the list shown (all, or the ones
// joined, filtered here without asking the back end), the unfiltered list and the busy flag of a
// join or leave, which the confirmation watches.
class CampaignController final : public Controller {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CampaignController)

public:
    explicit CampaignController(CampaignServiceInterface& service, QObject* parent = nullptr);
    ~CampaignController() override;

    // None until the first successful load.
    const std::optional<QList<CampaignModel>>& campaignList() const { return _campaignList; }
    const QList<CampaignModel>& allCampaignList() const { return _allCampaignList; }
    bool isLoading() const { return _isLoading; }

    // A list received replaces both lists, dropping the filter; a failed load keeps them.
    QCoro::Task<> getCampaignList();
    // The confirmation is closed whatever the answer; on success also the details when the call
    // came from them, the success shown and the list read again.
    QCoro::Task<> joinCampaign(qint64 campaignId, bool fromDetails);
    QCoro::Task<> leaveCampaign(qint64 campaignId, bool fromDetails);
    // "joined" or "all"; sends nothing.
    void filterCampaign(const QString& type);

Q_SIGNALS:
    void isLoadingChanged(bool isLoading);

private:
    QCoro::Task<> changeTakingPart(qint64 campaignId, bool fromDetails, bool join);
    void setLoading(bool loading);

    CampaignServiceInterface& _service;
    std::optional<QList<CampaignModel>> _campaignList;
    QList<CampaignModel> _allCampaignList;
    bool _isLoading = false;
};
