#pragma once

#include <qcoro/qcorotask.h>

// The check that automated payouts have a default payout method to go to: when the platform pays
// out by itself and none of the saved methods is the default, it answers true and, when asked to,
// raises the attention dialog. The wallet's payout side registers it; the dashboard starts it once
// and neither awaits nor reads its answer.
class PayoutMethodCheck {
public:
    virtual ~PayoutMethodCheck() = default;
    // isFromDashboard: the dialog's link then opens the saved-method list.
    virtual QCoro::Task<bool> enableDisbursementWarningMessage(bool isFromDashboard,
                                                               bool canShowDialog) = 0;
};
