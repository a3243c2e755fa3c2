#pragma once

#include <functional>

#include <qcoro/qcorotask.h>

#include "interface/payout_method_check.h"

struct DisbursementMethodBody;
class DisbursementController;
class ServerConfig;

// The payout-method check. It keeps no state: the dashboard and the saved-method list each hold
// one of their own, and the program's own one answers the dashboard under PayoutMethodCheck.
class DisbursementHelper final : public PayoutMethodCheck {
public:
    // Raises the attention dialog, given whether the dashboard ran the check.
    using ShowDialog = std::function<void(bool isFromDashboard)>;

    DisbursementHelper(DisbursementController& controller, const ServerConfig* config,
                       ShowDialog showDialog);

    // With "automated" payouts: loads the saved methods and answers whether none is the default
    // (also when none is saved), raising the dialog then when canShowDialog. Any other payout
    // type, or a failed load, asks or raises nothing and answers false.
    QCoro::Task<bool> enableDisbursementWarningMessage(bool isFromDashboard,
                                                       bool canShowDialog) override;

    // No saved method, or none of them the default.
    static bool lacksDefaultMethod(const DisbursementMethodBody& body);

private:
    DisbursementController& _controller;
    const ServerConfig* _config;
    ShowDialog _showDialog;
};
