#pragma once

#include <QString>

struct CampaignModel;

// What a campaign card's chip says and does, by the restaurant's standing in the campaign.
struct CampaignStanding final {
    enum class Action { join, leave, none };
    // The language-table key of the label ("join_now", "leave_now", "rejected" or the status).
    QString labelKey;
    // The chip's colour: "join", "leave", "rejected" or "other".
    QString look;
    Action action = Action::none;
    // The confirmation's question: the one about the action the chip runs.
    QString questionKey;
};

CampaignStanding campaignStanding(const CampaignModel& campaign);
// The details' question and action both follow whether the restaurant takes part.
QString campaignDetailsQuestionKey(const CampaignModel& campaign);
