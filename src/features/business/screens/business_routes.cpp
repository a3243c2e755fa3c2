/*
 * Connects the business screens to the rest of the program at start-up. registerBusinessRoutes()
 * hands over factories and one shared object, so the widgets are made when they are asked for. The
 * gateway sheet finds its controllers at the moment it is opened.
 */
#include "features/business/screens/business_routes.h"

#include "common/screens/payment_routes.h"
#include "features/business/screens/payment_successful_screen.h"
#include "features/business/widgets/fund_payment_dialog_widget.h"
#include "features/business/widgets/payment_method_bottom_sheet_widget.h"
#include "features/payment/controllers/payment_controller.h"
#include "features/profile/controllers/profile_controller.h"
#include "helper/get_di.h"
#include "helper/navigation/navigation.h"
#include "helper/route_helper.h"
#include "helper/runtime/detached_task.h"
#include "interface/server_config.h"
#include "interface/wallet_gateway_sheet.h"

namespace {

// Drops the sheet's result, giving a task without a value for runDetached(). The task is taken by
// value, so this coroutine owns it while it waits.
QCoro::Task<> awaitSheet(QCoro::Task<QVariant> showing) {
    co_await std::move(showing);
}

class GatewaySheet final : public WalletGatewaySheet {
public:
    void showWalletGatewaySheet() override {
        // Looked up on each call, so the object can be registered before the controllers exist.
        // Without a payment controller no sheet opens; the other two may be null and are passed on
        // as they are.
        PaymentController* payment = Get::tryFind<PaymentController>();
        if (!payment) return;
        ProfileController* profile = Get::tryFind<ProfileController>();
        const ServerConfig* config = Get::tryFind<ServerConfig>();
        // Captures the pointers by value, as the factory is moved away and may run after this
        // method has returned.
        ViewFactory sheet = [payment, profile, config] {
            return new PaymentMethodBottomSheetWidget(payment, profile, config);
        };
        runDetached(awaitSheet(Navigation::showView(ViewKind::bottomSheet, std::move(sheet))),
                    QStringLiteral("escolher o meio de pagamento"));
    }
};

}  // namespace

void registerBusinessRoutes() {
    setPaymentLeaveQuestion([] { return new FundPaymentDialogWidget(); });
    // Stored under the interface type, so callers ask for WalletGatewaySheet and need not know
    // this class.
    Get::put<WalletGatewaySheet>(std::make_shared<GatewaySheet>());
    RouteHelper::registerRoute(RouteHelper::success, [](const RouteParams& params,
                                                        const QVariant&) {
        // The screen receives a plain bool; the text of the status goes no further than this
        // comparison.
        return new PaymentSuccessfulScreen(
            RouteHelper::readText(params, QStringLiteral("status")) == QStringLiteral("success"));
    });
}
