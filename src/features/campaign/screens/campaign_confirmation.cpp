/*
 * Shows a yes or no question and, on yes, starts the join or leave without closing the dialog,
 * which the controller does later.
 */
#include "features/campaign/screens/campaign_confirmation.h"

#include "common/widgets/confirmation_dialog_widget.h"
#include "features/campaign/controllers/campaign_controller.h"
#include "helper/runtime/detached_task.h"
#include "util/messages.h"

QCoro::Task<> confirmCampaignChange(CampaignController* controller, qint64 campaignId,
                                    QString questionKey, bool join, bool fromDetails) {
    ConfirmationDialogWidget::Options question;
    question.icon = QStringLiteral("assets/image/warning.png");
    question.description = Messages::text(questionKey);
    question.leftButtonText = Messages::text(QStringLiteral("no"));
    question.rightButtonText = Messages::text(QStringLiteral("yes"));
    // Holds a bare pointer, so the controller has to live for as long as the question can be
    // answered.
    question.onYes = [controller, campaignId, join, fromDetails] {
        runDetached(join ? controller->joinCampaign(campaignId, fromDetails)
                         : controller->leaveCampaign(campaignId, fromDetails),
                    QStringLiteral("campanha"));
    };
    // The dialog's result is dropped, since onYes has already started the work.
    QCoro::Task<QVariant> asking = ConfirmationDialogWidget::show(std::move(question));
    co_await std::move(asking);
}
