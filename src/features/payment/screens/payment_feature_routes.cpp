#include "features/payment/screens/payment_feature_routes.h"

#include "features/payment/controllers/payment_method_controller.h"
#include "features/payment/controllers/pix_controller.h"
#include "features/payment/screens/payment_methods_screen.h"
#include "features/payment/screens/pinpdv_express_screen.h"
#include "helper/get_di.h"
#include "helper/navigation/menu_direct_screens.h"
#include "interface/card_terminal_sales_review.h"

namespace {

class ExpressSalesReview final : public CardTerminalSalesReview {
public:
    QCoro::Task<> reviewExpressSales() override { co_await showPinpdvExpress(); }
};

}  // namespace

void registerPaymentFeatureRoutes() {
    Get::put<CardTerminalSalesReview>(std::make_shared<ExpressSalesReview>());
    MenuDirectScreens::registerScreen(MenuDirectScreen::paymentMethods, []() -> QWidget* {
        return new PaymentMethodsScreen(Get::find<PaymentMethodController>(),
                                        Get::find<PixController>());
    });
}
