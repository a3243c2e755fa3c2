#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

class CampaignController;

// The question before a join or a leave; "yes" runs it, and the controller closes the question
// once the back end answered.
QCoro::Task<> confirmCampaignChange(CampaignController* controller, qint64 campaignId,
                                    QString questionKey, bool join, bool fromDetails);
