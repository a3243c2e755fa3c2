/*
 * Holds the full campaign list and the one shown, and runs loads, joins and leaves as coroutines.
 * A join or leave raises the busy flag, awaits the service, closes the confirmation and, on
 * success, starts a new load. The controller may be destroyed during a wait, so a QPointer is
 * tested before members are touched again.
 */
#include "features/campaign/controllers/campaign_controller.h"

#include <QPointer>

#include "features/campaign/domain/services/campaign_service_interface.h"
#include "helper/alerts/snackbar.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "util/messages.h"

CampaignController::CampaignController(CampaignServiceInterface& service, QObject* parent)
    : Controller(parent), _service(service) {}

CampaignController::~CampaignController() = default;

void CampaignController::setLoading(bool loading) {
    if (_isLoading == loading) return;
    _isLoading = loading;
    Q_EMIT isLoadingChanged(loading);
    notify();
}

QCoro::Task<> CampaignController::getCampaignList() {
    QPointer<CampaignController> self(this);
    std::optional<QList<CampaignModel>> list = co_await _service.getCampaignList();
    if (!self) co_return;
    // The copy has to come before the move, which leaves the received list without its contents.
    if (list) {
        _allCampaignList = *list;
        _campaignList = std::move(*list);
    }
    notify();
}

QCoro::Task<> CampaignController::joinCampaign(qint64 campaignId, bool fromDetails) {
    return changeTakingPart(campaignId, fromDetails, true);
}

QCoro::Task<> CampaignController::leaveCampaign(qint64 campaignId, bool fromDetails) {
    return changeTakingPart(campaignId, fromDetails, false);
}

QCoro::Task<> CampaignController::changeTakingPart(qint64 campaignId, bool fromDetails, bool join) {
    QPointer<CampaignController> self(this);
    setLoading(true);
    QCoro::Task<bool> sending =
        join ? _service.joinCampaign(campaignId) : _service.leaveCampaign(campaignId);
    const bool done = co_await std::move(sending);
    if (!self) co_return;
    // The confirmation goes whatever the answer: a refusal's message came from the REST client.
    Navigation::back();
    if (done) {
        // The first step back closed the confirmation; this one closes the details beneath it.
        if (fromDetails) Navigation::back();
        showCustomSnackBar(Messages::text(join ? QStringLiteral("successfully_joined")
                                               : QStringLiteral("successfully_leave")),
                           false);
        // Not awaited, so the busy flag can drop before the new list arrives.
        runDetached(getCampaignList(), QStringLiteral("campanhas"));
    }
    setLoading(false);
}

// Starts from the full list, so filters don't add up. Before the first load it turns the shown
// list from none into an empty one.
void CampaignController::filterCampaign(const QString& type) {
    _campaignList = _service.filterCampaign(type, _allCampaignList);
    notify();
}
