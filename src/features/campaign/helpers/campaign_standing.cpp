/*
 * Turns a restaurant's standing in a campaign into the label, look, action and question of a chip,
 * and picks the question for the details. The chip goes by the vendor status, the details by the
 * joined flag.
 */
#include "features/campaign/helpers/campaign_standing.h"

#include "features/campaign/domain/models/campaign_model.h"

CampaignStanding campaignStanding(const CampaignModel& campaign) {
    CampaignStanding s;
    // Tested first because the later branches dereference the status.
    if (!campaign.vendorStatus) {
        s.labelKey = QStringLiteral("join_now");
        s.look = QStringLiteral("join");
        s.action = CampaignStanding::Action::join;
        s.questionKey = QStringLiteral("are_you_sure_to_join");
    } else if (*campaign.vendorStatus == QStringLiteral("confirmed")) {
        s.labelKey = QStringLiteral("leave_now");
        s.look = QStringLiteral("leave");
        s.action = CampaignStanding::Action::leave;
        s.questionKey = QStringLiteral("are_you_sure_to_leave");
    } else if (*campaign.vendorStatus == QStringLiteral("rejected")) {
        s.labelKey = QStringLiteral("rejected");
        s.look = QStringLiteral("rejected");
    } else {
        // The status itself becomes the key: "pending" gives the label key "pending" and the look
        // "other", with no action or question.
        s.labelKey = *campaign.vendorStatus;
        s.look = QStringLiteral("other");
    }
    return s;
}

QString campaignDetailsQuestionKey(const CampaignModel& campaign) {
    return campaign.joined() ? QStringLiteral("are_you_sure_to_leave")
                             : QStringLiteral("are_you_sure_to_join");
}
