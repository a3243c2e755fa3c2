#include "features/payment/screens/payment_feature_routes.h"

#include "features/payment/controllers/payment_method_controller.h"
#include "features/payment/controllers/pix_controller.h"
#include "features/payment/screens/payment_methods_screen.h"
#include "features/payment/screens/pinpdv_express_screen.h"
#include "features/payment/widgets/pix_qr_sheet_widget.h"
#include "helper/get_di.h"
#include "helper/navigation/menu_direct_screens.h"
#include "interface/card_terminal_sales_review.h"
#include "interface/pix_payment_sheet.h"

namespace {

class ExpressSalesReview final : public CardTerminalSalesReview {
public:
    QCoro::Task<> reviewExpressSales() override { co_await showPinpdvExpress(); }
};

class PixQrPaymentSheet final : public PixPaymentSheet {
public:
    void showPixQrSheet(double amount) override { ::showPixQrSheet(amount); }
};

}  // namespace

void registerPaymentFeatureRoutes() {
    Get::put<CardTerminalSalesReview>(std::make_shared<ExpressSalesReview>());
    Get::put<PixPaymentSheet>(std::make_shared<PixQrPaymentSheet>());
    MenuDirectScreens::registerScreen(MenuDirectScreen::paymentMethods, []() -> QWidget* {
        return new PaymentMethodsScreen(Get::find<PaymentMethodController>(),
                                        Get::find<PixController>());
    });
}
