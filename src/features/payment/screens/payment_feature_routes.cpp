/*
 * Registers the payment feature with the rest of the program by putting implementations of shared
 * interfaces into the container and adding the payment-methods page to the menu. The classes here
 * are thin adapters: they look up the controller they need when called and pass the work to a
 * page, sheet or dialog. They hold no state of their own, so a controller registered after them is
 * still found. The delivery sheet reaches the card terminal and the PIX sheet through those same
 * interfaces, which links the adapters to each other only by way of the container.
 */
#include "features/payment/screens/payment_feature_routes.h"

#include "features/auth/controllers/auth_controller.h"
#include "features/caixa/controllers/caixa_controller.h"
#include "features/caixa/screens/caixa_routes.h"
#include "features/order/controllers/order_controller.h"
#include "features/order/helpers/delivery_checkout.h"
#include "features/order/helpers/order_printing.h"
#include "features/payment/controllers/payment_method_controller.h"
#include "features/payment/controllers/pinpdv_controller.h"
#include "features/payment/controllers/pix_controller.h"
#include "features/payment/screens/payment_methods_screen.h"
#include "features/payment/screens/pinpdv_express_screen.h"
#include "features/payment/screens/pinpdv_presale_queue_screen.h"
#include "features/payment/screens/wallet_routes.h"
#include "features/payment/widgets/payment_sheet.h"
#include "features/payment/widgets/pinpdv_charge_dialog.h"
#include "features/payment/widgets/pix_qr_sheet_widget.h"
#include "features/table/controllers/table_controller.h"
#include "helper/get_di.h"
#include "helper/navigation/menu_direct_screens.h"
#include "helper/navigation/navigation.h"
#include "interface/card_terminal_charge.h"
#include "interface/card_terminal_sales_review.h"
#include "interface/cash_register_gate.h"
#include "interface/pix_payment_sheet.h"
#include "interface/sale_finishing.h"
#include "util/json.h"

namespace {

// What the express sales link to and book into: the open session and the floor's tables.
ExpressSalesOptions expressSalesOptions() {
    // Both functions look their controller up again at each call, so a page that stays open sees a
    // session opened or a table changed after it was built.
    ExpressSalesOptions options;
    options.openSessionId = []() -> std::optional<qint64> {
        const CaixaController* caixa = Get::tryFind<CaixaController>();
        // No caixa controller and no active session give the same answer, nullopt, so the caller
        // needs only one test.
        if (!caixa || !caixa->caixaAtivo()) return std::nullopt;
        return caixa->caixaAtivo()->id;
    };
    options.tables = [] {
        QList<ExpressTableCandidate> out;
        // Tables without an order are left out. Table 7 with order 42 whose currentOrder is not
        // set still counts and becomes {7, 42, nullopt}: it can be linked, but has no total to
        // show.
        if (const TableController* floor = Get::tryFind<TableController>())
            for (const auto& table : floor->tables())
                if (table && table->orderId)
                    out.append({table->number, *table->orderId,
                                table->currentOrder
                                    ? std::optional<double>(table->currentOrder->total)
                                    : std::nullopt});
        return out;
    };
    return options;
}

class ExpressSalesReview final : public CardTerminalSalesReview {
public:
    QCoro::Task<> reviewExpressSales() override {
        PinpdvController* terminal = Get::tryFind<PinpdvController>();
        if (!terminal) co_return;
        const ExpressSalesOptions options = expressSalesOptions();
        // The options are copied into the factory, because it is moved into showView and must not
        // refer to this coroutine's locals.
        ViewFactory factory = [terminal, options] {
            return new PinpdvExpressScreen(terminal->expressSales(options));
        };
        co_await Navigation::showView(ViewKind::page, std::move(factory));
    }
    QCoro::Task<> reviewPresaleQueue() override {
        PinpdvController* terminal = Get::tryFind<PinpdvController>();
        if (!terminal) co_return;
        QCoro::Task<QVariant> showing = Navigation::showView(ViewKind::page, [terminal] {
            return new PinpdvPresaleQueueScreen(terminal->presaleQueue());
        });
        co_await std::move(showing);
    }
};

class TerminalCharge final : public CardTerminalCharge {
public:
    bool pinpdvAtivo() const override { return Get::find<PinpdvController>().pinpdvAtivo(); }
    QCoro::Task<std::optional<PinpdvChargeResult>> showPinpdvCharge(QString descricao,
                                                                    int tipoPagamento,
                                                                    double valor) override {
        // The leading :: is needed: inside the class the plain name finds this method, which hides
        // the free function of the same name.
        co_return co_await ::showPinpdvCharge(Get::tryFind<PinpdvController>(),
                                              std::move(descricao), tipoPagamento, valor);
    }
    QCoro::Task<bool> enviarPreVenda(double valor, int tipoPagamento, QString descricao,
                                     std::optional<qint64> orderId) override {
        // Without an order the optional stays empty and is passed on as such, not as a JSON null;
        // order 42 becomes the JSON number 42.
        std::optional<Json> id;
        if (orderId) id = Json(*orderId);
        co_return co_await Get::find<PinpdvController>().enviarPreVenda(
            valor, tipoPagamento, std::move(descricao), std::move(id));
    }
    void watch(QObject* context, std::function<void()> onChange) override {
        // With context as the receiver, Qt drops the connection when that object is destroyed, so
        // onChange is not called after its owner has gone. The new state is not handed over; the
        // callback can ask pinpdvAtivo().
        QObject::connect(&Get::find<PinpdvController>(), &PinpdvController::pinpdvAtivoChanged,
                         context, [onChange = std::move(onChange)](bool) { onChange(); });
    }
};

class PixQrPaymentSheet final : public PixPaymentSheet {
public:
    void showPixQrSheet(double amount) override {
        ::showPixQrSheet(Get::tryFind<PixController>(), amount);
    }
};

// The sheet's neighbours as the container holds them when the sheet opens.
DeliveryPaymentSheetDeps deliveryPaymentSheetDeps() {
    // Neighbours are fetched with tryFind, so the sheet has to cope with a null pointer for those
    // that are not registered.
    DeliveryPaymentSheetDeps deps;
    deps.model.orders = Get::tryFind<OrderController>();
    deps.model.terminal = Get::tryFind<CardTerminalCharge>();
    deps.model.pix = Get::tryFind<PixPaymentSheet>();
    deps.model.saleFinishing = Get::tryFind<SaleFinishing>();
    deps.model.printing = Get::tryFind<OrderPrinting>();
    // A missing gate counts as a closed cash register.
    deps.model.cashRegisterOpen = [] {
        const CashRegisterGate* gate = Get::tryFind<CashRegisterGate>();
        return gate && gate->hasOpenSession();
    };
    // True only for an employee who lacks the "cashier" access. Other account types, and the case
    // of no auth controller, give false.
    deps.withoutCashierAccess = [] {
        const AuthController* auth = Get::tryFind<AuthController>();
        return auth && auth->getUserType() == AccountType::employee &&
               !auth->canAccess(QStringLiteral("cashier"));
    };
    deps.openCaixaAbertura = []() -> QCoro::Task<> {
        co_await Navigation::toNamedForResult(CaixaRoutes::abertura);
    };
    return deps;
}

class DeliveryPaymentCheckout final : public DeliveryCheckout {
public:
    QCoro::Task<bool> showOrderPaymentSheetForDelivery(OrderModel order) override {
        QCoro::Task<bool> sheet =
            ::showOrderPaymentSheetForDelivery(deliveryPaymentSheetDeps(), std::move(order));
        co_return co_await std::move(sheet);
    }
};

}  // namespace

// Each adapter is stored under its interface type, which is the type other code must ask for. The
// order of these calls does not matter to the delivery checkout, since it looks up the terminal
// and PIX adapters when a sheet opens.
void registerPaymentFeatureRoutes() {
    Get::put<DeliveryCheckout>(std::make_shared<DeliveryPaymentCheckout>());
    registerWalletRoutes();
    Get::put<CardTerminalSalesReview>(std::make_shared<ExpressSalesReview>());
    Get::put<PixPaymentSheet>(std::make_shared<PixQrPaymentSheet>());
    Get::put<CardTerminalCharge>(std::make_shared<TerminalCharge>());
    // The controllers are resolved when the menu builds the page, not here, so they need not exist
    // yet at registration.
    MenuDirectScreens::registerScreen(MenuDirectScreen::paymentMethods, []() -> QWidget* {
        return new PaymentMethodsScreen(Get::find<PaymentMethodController>(),
                                        Get::find<PixController>());
    });
}
