#include "features/payment/screens/payment_feature_routes.h"

#include "features/payment/controllers/payment_method_controller.h"
#include "features/payment/controllers/pix_controller.h"
#include "features/payment/screens/payment_methods_screen.h"
#include "helper/get_di.h"
#include "helper/navigation/menu_direct_screens.h"

void registerPaymentFeatureRoutes() {
    MenuDirectScreens::registerScreen(MenuDirectScreen::paymentMethods, []() -> QWidget* {
        return new PaymentMethodsScreen(Get::find<PaymentMethodController>(),
                                        Get::find<PixController>());
    });
}
