/*
 * Ties four wallet route names to functions that build their screens. Controllers and services are
 * looked up when a route is opened and handed to the screen as plain pointers, so the screens do
 * no lookups for these themselves.
 */
#include "features/payment/screens/wallet_routes.h"

#include "features/payment/controllers/payment_controller.h"
#include "features/payment/screens/bank_info_screen.h"
#include "features/payment/screens/payment_history_screen.h"
#include "features/payment/screens/wallet_screen.h"
#include "features/payment/screens/withdraw_request_history_screen.h"
#include "features/profile/controllers/profile_controller.h"
#include "helper/get_di.h"
#include "helper/route_helper.h"
#include "interface/server_config.h"
#include "interface/wallet_gateway_sheet.h"
#include "platform/date_picker.h"

namespace {

// The payment controller is taken by reference and has to be registered; the others may be null,
// and the screens must cope with that.
WalletScreenDeps walletScreenDeps() {
    WalletScreenDeps deps;
    deps.payment = &Get::find<PaymentController>();
    deps.profile = Get::tryFind<ProfileController>();
    deps.config = Get::tryFind<ServerConfig>();
    deps.datePicker = Get::tryFind<DatePicker>();
    deps.gatewaySheet = Get::tryFind<WalletGatewaySheet>();
    return deps;
}

}  // namespace

// Registration creates no screen. Since each lambda does its lookups when called, this can run
// before the controllers are registered. Route parameters and arguments are ignored.
void registerWalletRoutes() {
    RouteHelper::registerRoute(RouteHelper::wallet, [](const RouteParams&, const QVariant&) {
        return new WalletScreen(walletScreenDeps());
    });
    // This screen takes just the payment and profile controllers, in that order.
    RouteHelper::registerRoute(RouteHelper::bankInfo, [](const RouteParams&, const QVariant&) {
        return new BankInfoScreen(
            {&Get::find<PaymentController>(), Get::tryFind<ProfileController>()});
    });
    RouteHelper::registerRoute(RouteHelper::withdrawHistory,
                               [](const RouteParams&, const QVariant&) {
                                   return new WithdrawRequestHistoryScreen(walletScreenDeps());
                               });
    RouteHelper::registerRoute(RouteHelper::paymentHistory,
                               [](const RouteParams&, const QVariant&) {
                                   return new PaymentHistoryScreen(walletScreenDeps());
                               });
}
