/*
 * Joins the steps of a new delivery order and supplies each screen with the controllers it needs
 * from the Get registry. The registered route builds DeliveryOrderScreen; its continue action
 * opens the customer step, which hands an OrderCustomerData to the confirmation step, which places
 * the order. The steps after the first are pages shown from detached coroutines, and their
 * dependencies are collected inside the view factories. The customer record is passed from step to
 * step, while the screens reach the cart through the registered PosController. Editing a placed
 * order is a separate way in, offered through the DeliveryOrderEditor interface.
 */
#include "features/delivery_order/screens/delivery_order_routes.h"

#include "features/addon_group/controllers/addon_group_controller.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/category/controllers/category_controller.h"
#include "features/crediario/controllers/crediario_controller.h"
#include "features/customer/controllers/customer_controller.h"
#include "features/customer/domain/services/address_search_service.h"
#include "features/delivery_fee/controllers/delivery_fee_controller.h"
#include "features/delivery_order/helpers/delivery_order_placing.h"
#include "features/delivery_order/screens/customer_form_screen.h"
#include "features/delivery_order/screens/delivery_order_screen.h"
#include "features/delivery_order/screens/edit_delivery_order_screen.h"
#include "features/delivery_order/screens/order_confirmation_screen.h"
#include "features/flavor_group/controllers/flavor_group_controller.h"
#include "features/order/controllers/order_controller.h"
#include "features/order/helpers/delivery_order_editor.h"
#include "features/order/screens/order_routes.h"
#include "features/pos/controllers/pos_controller.h"
#include "features/pos/helpers/table_order_placement.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/restaurant/controllers/product_actions_interface.h"
#include "features/restaurant/controllers/restaurant_controller.h"
#include "helper/get_di.h"
#include "helper/navigation/navigation.h"
#include "helper/route_helper.h"
#include "helper/runtime/detached_task.h"
#include "interface/pix_payment_sheet.h"
#include "interface/table_printing.h"

// The screen uses pos without testing it, so it comes from find, which yields a reference. The
// others come from tryFind as pointers that may be null and must be tested where they are used.
DeliveryOrderScreenDeps deliveryOrderScreenDeps() {
    DeliveryOrderScreenDeps deps;
    deps.pos = &Get::find<PosController>();
    deps.restaurant = Get::tryFind<RestaurantController>();
    deps.profile = Get::tryFind<ProfileController>();
    deps.categories = Get::tryFind<CategoryController>();
    deps.addonGroups = Get::tryFind<AddonGroupController>();
    deps.flavorGroups = Get::tryFind<FlavorGroupController>();
    return deps;
}

// timers stays unset, which leaves the form with the program's own timer for its waits.
CustomerFormDeps customerFormDeps() {
    CustomerFormDeps deps;
    deps.pos = &Get::find<PosController>();
    deps.profile = Get::tryFind<ProfileController>();
    deps.customers = Get::tryFind<CustomerController>();
    deps.crediario = Get::tryFind<CrediarioController>();
    deps.addressSearch = Get::tryFind<AddressSearchService>();
    deps.pix = Get::tryFind<PixPaymentSheet>();
    return deps;
}

OrderConfirmationDeps orderConfirmationDeps() {
    OrderConfirmationDeps deps;
    deps.pos = &Get::find<PosController>();
    deps.profile = Get::tryFind<ProfileController>();
    deps.fees = Get::tryFind<DeliveryFeeController>();
    return deps;
}

// Unlike in the screens' sets, pos comes from tryFind here, so whoever receives these dependencies
// has to deal with its absence.
DeliveryOrderPlacing::Deps deliveryOrderPlacingDeps() {
    DeliveryOrderPlacing::Deps deps;
    deps.pos = Get::tryFind<PosController>();
    deps.profile = Get::tryFind<ProfileController>();
    deps.orders = Get::tryFind<OrderController>();
    deps.crediario = Get::tryFind<CrediarioController>();
    deps.pix = Get::tryFind<PixPaymentSheet>();
    deps.printing = Get::tryFind<TablePrinting>();
    // A function rather than a finished name: the two controllers are looked up when it is called,
    // so it reflects what is registered at that moment.
    deps.creatorName = [] {
        return TableOrderPlacement::creatorName(Get::tryFind<AuthController>(),
                                                Get::tryFind<ProfileController>());
    };
    return deps;
}

// The record is copied into the coroutine's parameter because the caller's reference may be gone
// once the coroutine suspends. The lambda captures nothing for a like reason: its closure is a
// temporary that dies before the coroutine ends, whereas parameters live in the coroutine's frame.
void openConfirmationStep(const OrderCustomerData& data) {
    runDetached(
        [](OrderCustomerData customer) -> QCoro::Task<> {
            const ViewFactory factory = [customer] {
                // The placing keeps nothing of the screens: it outlives them when it succeeds.
                DeliveryOrderPlacing::Operation placing = [](DeliveryOrderRequest request) {
                    // The dependencies are collected when the operation runs, not when the page is
                    // built.
                    return DeliveryOrderPlacing::place(std::move(request),
                                                       deliveryOrderPlacingDeps());
                };
                return new OrderConfirmationScreen(orderConfirmationDeps(), customer,
                                                   std::move(placing));
            };
            // Awaiting keeps the factory and the customer record alive in the coroutine's frame
            // until showView has finished.
            co_await Navigation::showView(ViewKind::page, factory);
        }(data),
        QStringLiteral("confirmar pedido"));
}

void openCustomerStep() {
    runDetached(
        []() -> QCoro::Task<> {
            const ViewFactory factory = [] {
                // The confirmation step is passed as a plain function, so the form's next action
                // holds no pointer to a screen.
                return new CustomerFormScreen(customerFormDeps(), &openConfirmationStep);
            };
            co_await Navigation::showView(ViewKind::page, factory);
        }(),
        QStringLiteral("dados do cliente"));
}

EditDeliveryOrderScreenDeps editDeliveryOrderScreenDeps() {
    EditDeliveryOrderScreenDeps deps;
    deps.model.orders = Get::tryFind<OrderController>();
    deps.model.products = Get::tryFind<ProductActionsInterface>();
    deps.model.fees = Get::tryFind<DeliveryFeeController>();
    deps.model.crediario = Get::tryFind<CrediarioController>();
    deps.model.pos = Get::tryFind<PosController>();
    deps.courier = orderScreenDeps();
    return deps;
}

namespace {

// The order board's and the order details' way into the editor.
class EditDeliveryOrderOpener final : public DeliveryOrderEditor {
public:
    // The order is copied into the coroutine and again into the factory, so the caller may change
    // or drop its own while the editor is open.
    void openEditDeliveryOrder(const OrderModel& order) override {
        runDetached(
            [](OrderModel edited) -> QCoro::Task<> {
                const ViewFactory factory = [edited] {
                    return new EditDeliveryOrderScreen(editDeliveryOrderScreenDeps(), edited);
                };
                co_await Navigation::showView(ViewKind::page, factory);
            }(order),
            QStringLiteral("editar pedido delivery"));
    }
};

}  // namespace

// Must run before the delivery order route is opened or a DeliveryOrderEditor is asked for. The
// opener is stored under its interface, so callers need not know the class behind it.
void registerDeliveryOrderRoutes() {
    Get::put<DeliveryOrderEditor>(std::make_shared<EditDeliveryOrderOpener>());
    RouteHelper::registerRoute(RouteHelper::deliveryOrder, [](const RouteParams&, const QVariant&) {
        auto* screen = new DeliveryOrderScreen(deliveryOrderScreenDeps());
        // Set before the screen is handed over; without this action, going on from the review
        // sheet would do nothing.
        screen->setContinueAction(&openCustomerStep);
        return screen;
    });
}
