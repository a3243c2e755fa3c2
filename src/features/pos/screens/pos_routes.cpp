#include "features/pos/screens/pos_routes.h"

#include <QUrl>

#include "features/addon_group/controllers/addon_group_controller.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/category/controllers/category_controller.h"
#include "features/commission/controllers/commission_controller.h"
#include "features/employee/controllers/employee_controller.h"
#include "features/fiscal/screens/fiscal_routes.h"
#include "features/flavor_group/controllers/flavor_group_controller.h"
#include "features/payment/controllers/payment_method_controller.h"
#include "features/pos/controllers/pos_controller.h"
#include "features/pos/helpers/caixa_order_taking_adapter.h"
#include "features/pos/helpers/product_pricing.h"
#include "features/pos/helpers/table_cart_placement.h"
#include "features/pos/screens/product_customization_sheet.h"
#include "features/pos/screens/table_order_taking_adapter.h"
#include "features/pos/screens/table_payment_sheet.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/restaurant/controllers/restaurant_controller.h"
#include "features/service_fee/controllers/service_fee_controller.h"
#include "features/table/controllers/table_controller.h"
#include "helper/get_di.h"
#include "helper/route_helper.h"
#include "interface/card_terminal_charge.h"
#include "interface/cash_register_gate.h"
#include "interface/credit_accounts.h"
#include "interface/pix_payment_sheet.h"

QString PosRoutes::getTableOrderRoute(const RestaurantTableModel& table) {
    return tableOrder + QStringLiteral("?data=") +
           QString::fromLatin1(QUrl::toPercentEncoding(RouteHelper::encodeObject(table)));
}

namespace {

// The counter sale's way to the customisation sheet: its lines travel as the cash register's own
// cart lines.
class CounterSaleCustomization final : public CaixaProductCustomization {
public:
    void showProductCustomizationSheet(const Product& product,
                                       std::optional<CaixaCartModel> existingCart,
                                       std::function<void(CaixaCartModel)> onConfirm) override {
        std::optional<CartModel> existing;
        if (existingCart) existing = CaixaOrderTakingAdapter::toCartModel(*existingCart);
        ::showProductCustomizationSheet(
            product, {Get::tryFind<FlavorGroupController>(), Get::tryFind<AddonGroupController>()},
            [onConfirm = std::move(onConfirm)](const ProductSelections& selections) {
                onConfirm(CaixaOrderTakingAdapter::fromCartModel(
                    ProductPricing::buildCartModelFromSelections(selections)));
            },
            std::nullopt, existing);
    }
};

}  // namespace

TableOrderScreenDeps tableOrderScreenDeps() {
    TableOrderScreenDeps deps;
    deps.pos = &Get::find<PosController>();
    deps.restaurant = Get::tryFind<RestaurantController>();
    deps.tables = Get::tryFind<TableController>();
    deps.profile = Get::tryFind<ProfileController>();
    deps.categories = Get::tryFind<CategoryController>();
    deps.addonGroups = Get::tryFind<AddonGroupController>();
    deps.flavorGroups = Get::tryFind<FlavorGroupController>();
    deps.placement = Get::tryFind<TableCartPlacement>();
    deps.employees = Get::tryFind<EmployeeController>();
    deps.auth = Get::tryFind<AuthController>();
    return deps;
}

TablePaymentSheetDeps tablePaymentSheetDeps() {
    TablePaymentSheetDeps deps;
    deps.model.pos = Get::tryFind<PosController>();
    deps.model.tables = Get::tryFind<TableController>();
    deps.model.employees = Get::tryFind<EmployeeController>();
    deps.model.serviceFees = Get::tryFind<ServiceFeeController>();
    deps.model.commissions = Get::tryFind<CommissionController>();
    deps.model.credit = Get::tryFind<CreditAccounts>();
    deps.model.terminal = Get::tryFind<CardTerminalCharge>();
    deps.model.pix = Get::tryFind<PixPaymentSheet>();
    deps.model.cashRegisterOpen = [] {
        const CashRegisterGate* gate = Get::tryFind<CashRegisterGate>();
        return gate && gate->hasOpenSession();
    };
    deps.model.isCashier = [] {
        const AuthController* auth = Get::tryFind<AuthController>();
        return !auth || auth->canAccess(QStringLiteral("cashier"));
    };
    deps.methods = Get::tryFind<PaymentMethodController>();
    deps.fiscal = fiscalClosingGateDeps();
    return deps;
}

namespace {

class TablePaymentSheetFromContainer final : public TablePaymentSheetOpener {
public:
    QCoro::Task<> showTablePaymentSheet(qint64 orderId, RestaurantTableModel table,
                                        TablePaymentSheetHost host) override {
        QCoro::Task<> showing = ::showTablePaymentSheet(tablePaymentSheetDeps(), orderId,
                                                        std::move(table), std::move(host));
        co_await std::move(showing);
    }
};

}  // namespace

void registerPosRoutes() {
    // The tables floor stands below order taking and reaches it through its own seam.
    Get::lazyPut<TableOrderTaking>(
        [] { return std::make_shared<TableOrderTakingAdapter>(Get::find<PosController>()); });
    Get::put<CaixaProductCustomization>(std::make_shared<CounterSaleCustomization>());
    Get::put<TablePaymentSheetOpener>(std::make_shared<TablePaymentSheetFromContainer>());
    RouteHelper::registerRoute(
        PosRoutes::tableOrder, [](const RouteParams& params, const QVariant&) {
            const std::optional<RestaurantTableModel> table =
                RouteHelper::readObjectAs<RestaurantTableModel>(params, "data");
            if (!table) throw RouteValueError("table order without a table");
            return new TableOrderScreen(tableOrderScreenDeps(), *table);
        });
}
