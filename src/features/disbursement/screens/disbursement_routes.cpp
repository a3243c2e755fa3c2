/*
 * Ties the payout screens to their routes and gathers what they depend on at the moment a route is
 * opened. Required controllers come from Get::find and optional ones from Get::tryFind, whose null
 * the code here passes on or tests for. The payout-method check is made in two ways: one found by
 * type for the whole program, and a separate one for each saved-method screen.
 */
#include "features/disbursement/screens/disbursement_routes.h"

#include "features/auth/controllers/auth_controller.h"
#include "features/disbursement/controllers/disbursement_controller.h"
#include "features/disbursement/helpers/disbursement_helper.h"
#include "features/disbursement/screens/add_withdraw_method_screen.h"
#include "features/disbursement/screens/disbursement_menu_screen.h"
#include "features/disbursement/screens/disbursement_screen.h"
#include "features/disbursement/screens/withdraw_method_screen.h"
#include "features/disbursement/widgets/withdraw_method_attention_dialog_widget.h"
#include "features/payment/controllers/payment_controller.h"
#include "features/profile/controllers/profile_controller.h"
#include "helper/get_di.h"
#include "helper/navigation/navigation.h"
#include "helper/route_helper.h"
#include "helper/runtime/detached_task.h"
#include "interface/server_config.h"
#include "platform/date_picker.h"

namespace {

// Turns the dialog's Task<QVariant> into a Task<> and drops its result. The task is taken by
// value, so it lives in this coroutine's frame until the dialog is done.
QCoro::Task<> awaitAttentionDialog(QCoro::Task<QVariant> showing) {
    co_await std::move(showing);
}

// Returns without waiting for the dialog to be answered. The flag is copied into the factory,
// which can therefore run after this function has returned.
void showAttentionDialog(bool isFromDashboard) {
    ViewFactory dialog = [isFromDashboard] {
        return new WithdrawMethodAttentionDialogWidget(isFromDashboard);
    };
    runDetached(awaitAttentionDialog(Navigation::showView(ViewKind::dialog, std::move(dialog))),
                QStringLiteral("avisar do método de repasse"));
}

std::shared_ptr<DisbursementHelper> makePayoutCheck() {
    return std::make_shared<DisbursementHelper>(Get::find<DisbursementController>(),
                                                Get::tryFind<ServerConfig>(), showAttentionDialog);
}

// Gives an empty string when there is no configuration, no base addresses in it, or no vendor
// image address among them.
QString payoutVendorImageBase() {
    const ConfigModel* config = ServerConfig::current();
    return config && config->baseUrls ? config->baseUrls->vendorImageUrl.value_or(QString())
                                      : QString();
}

bool payoutSignedIn() {
    const AuthController* auth = Get::tryFind<AuthController>();
    return auth && auth->isLoggedIn();
}

}  // namespace

void registerDisbursementRoutes() {
    // The dashboard's check, found by type; it is made on the first look-up, with the controller.
    Get::lazyPut<PayoutMethodCheck>([] { return makePayoutCheck(); });
    RouteHelper::registerRoute(
        RouteHelper::disbursementMenu,
        [](const RouteParams&, const QVariant&) { return new DisbursementMenuScreen(); });
    RouteHelper::registerRoute(RouteHelper::disbursement, [](const RouteParams&, const QVariant&) {
        DisbursementScreenDeps deps;
        deps.disbursement = &Get::find<DisbursementController>();
        deps.profile = Get::tryFind<ProfileController>();
        // The functions themselves are handed over, not their results, so the screen reads the
        // configuration and the sign-in state anew each time it works out the picture's address.
        deps.vendorImageBase = payoutVendorImageBase;
        deps.isLoggedIn = payoutSignedIn;
        return new DisbursementScreen(std::move(deps));
    });
    RouteHelper::registerRoute(
        RouteHelper::withdrawMethod, [](const RouteParams& params, const QVariant&) {
            WithdrawMethodScreenDeps deps;
            deps.disbursement = &Get::find<DisbursementController>();
            deps.payment = Get::tryFind<PaymentController>();
            // A check of this screen's own, apart from the one registered under PayoutMethodCheck.
            deps.check = makePayoutCheck();
            return new WithdrawMethodScreen(
                std::move(deps), RouteHelper::readBool(params, QStringLiteral("from_dashboard")));
        });
    RouteHelper::registerRoute(
        RouteHelper::addWithdrawMethod, [](const RouteParams&, const QVariant&) {
            return new AddWithDrawMethodScreen(
                {&Get::find<DisbursementController>(), Get::tryFind<DatePicker>()});
        });
}
