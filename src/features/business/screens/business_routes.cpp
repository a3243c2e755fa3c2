#include "features/business/screens/business_routes.h"

#include "common/screens/payment_routes.h"
#include "features/business/widgets/fund_payment_dialog_widget.h"

void registerBusinessRoutes() {
    setPaymentLeaveQuestion([] { return new FundPaymentDialogWidget(); });
}
