#include "features/payment/screens/payment_feature_routes.h"

#include "features/payment/controllers/payment_method_controller.h"
#include "features/payment/controllers/pinpdv_controller.h"
#include "features/payment/controllers/pix_controller.h"
#include "features/payment/screens/payment_methods_screen.h"
#include "features/payment/screens/pinpdv_express_screen.h"
#include "features/payment/screens/pinpdv_presale_queue_screen.h"
#include "features/payment/widgets/pinpdv_charge_dialog.h"
#include "features/payment/widgets/pix_qr_sheet_widget.h"
#include "helper/get_di.h"
#include "helper/navigation/menu_direct_screens.h"
#include "helper/navigation/navigation.h"
#include "interface/card_terminal_charge.h"
#include "interface/card_terminal_sales_review.h"
#include "interface/pix_payment_sheet.h"
#include "util/json.h"

namespace {

class ExpressSalesReview final : public CardTerminalSalesReview {
public:
    QCoro::Task<> reviewExpressSales() override { co_await showPinpdvExpress(); }
    QCoro::Task<> reviewPresaleQueue() override {
        PinpdvController* terminal = Get::tryFind<PinpdvController>();
        if (!terminal) co_return;
        QCoro::Task<QVariant> showing = Navigation::showView(
            ViewKind::page, [terminal] { return new PinpdvPresaleQueueScreen(*terminal); });
        co_await std::move(showing);
    }
};

class TerminalCharge final : public CardTerminalCharge {
public:
    bool pinpdvAtivo() const override { return Get::find<PinpdvController>().pinpdvAtivo(); }
    QCoro::Task<std::optional<PinpdvChargeResult>> showPinpdvCharge(QString descricao,
                                                                   int tipoPagamento,
                                                                   double valor) override {
        co_return co_await ::showPinpdvCharge(std::move(descricao), tipoPagamento, valor);
    }
    QCoro::Task<bool> enviarPreVenda(double valor, int tipoPagamento, QString descricao,
                                     std::optional<qint64> orderId) override {
        std::optional<Json> id;
        if (orderId) id = Json(*orderId);
        co_return co_await Get::find<PinpdvController>().enviarPreVenda(
            valor, tipoPagamento, std::move(descricao), std::move(id));
    }
    void watch(QObject* context, std::function<void()> onChange) override {
        QObject::connect(&Get::find<PinpdvController>(), &PinpdvController::pinpdvAtivoChanged,
                         context, [onChange = std::move(onChange)](bool) { onChange(); });
    }
};

class PixQrPaymentSheet final : public PixPaymentSheet {
public:
    void showPixQrSheet(double amount) override { ::showPixQrSheet(amount); }
};

}  // namespace

void registerPaymentFeatureRoutes() {
    Get::put<CardTerminalSalesReview>(std::make_shared<ExpressSalesReview>());
    Get::put<PixPaymentSheet>(std::make_shared<PixQrPaymentSheet>());
    Get::put<CardTerminalCharge>(std::make_shared<TerminalCharge>());
    MenuDirectScreens::registerScreen(MenuDirectScreen::paymentMethods, []() -> QWidget* {
        return new PaymentMethodsScreen(Get::find<PaymentMethodController>(),
                                        Get::find<PixController>());
    });
}
