/*
 * Works out whether to warn that no default payout method is set, and raises the dialog for it.
 * The check reads the configuration first, loads the saved methods through the controller and then
 * judges the body the controller holds.
 */
#include "features/disbursement/helpers/disbursement_helper.h"

#include <algorithm>

#include "features/disbursement/controllers/disbursement_controller.h"
#include "interface/server_config.h"

DisbursementHelper::DisbursementHelper(DisbursementController& controller,
                                       const ServerConfig* config, ShowDialog showDialog)
    : _controller(controller), _config(config), _showDialog(std::move(showDialog)) {}

bool DisbursementHelper::lacksDefaultMethod(const DisbursementMethodBody& body) {
    // An absent list becomes an empty one, and none_of is true for an empty range, so both count
    // as lacking a default.
    const QList<Methods> methods = body.methods.value_or(QList<Methods>());
    return std::none_of(methods.begin(), methods.end(),
                        [](const Methods& method) { return method.isDefaultMethod(); });
}

QCoro::Task<bool> DisbursementHelper::enableDisbursementWarningMessage(bool isFromDashboard,
                                                                       bool canShowDialog) {
    // The helper of a screen may be gone when the load answers: nothing of it is read after the
    // await, only these copies (the controller lives for the process).
    const ShowDialog showDialog = _showDialog;
    DisbursementController& controller = _controller;
    bool warn = false;
    // Either pointer may be null; the answer is then false and nothing is loaded.
    const bool automated = _config && _config->configModel() &&
                           _config->configModel()->disbursementType == QStringLiteral("automated");
    if (automated) {
        const bool loaded = co_await controller.getDisbursementMethodList();
        if (loaded && controller.disbursementMethodBody())
            warn = lacksDefaultMethod(*controller.disbursementMethodBody());
    }
    // Calling an empty std::function throws, hence the test. The answer returned is the same
    // whether or not the dialog was raised.
    if (warn && canShowDialog && showDialog) showDialog(isFromDashboard);
    co_return warn;
}
