/*
 * Registers how the order feature is built: the repository from the API client and token store,
 * the service from the repository, and the controller from the service and the preferences, each
 * looked up only when its factory runs. The controller's factory also ties it to the busy sources
 * and to delivery man assignments before handing it out.
 */
#include "features/order/order_registration.h"

#include "api/api_client.h"
#include "api/auth_token_store.h"
#include "features/deliveryman/controllers/delivery_man_controller.h"
#include "features/order/controllers/order_controller.h"
#include "features/order/domain/repositories/order_repository.h"
#include "features/order/domain/services/order_service.h"
#include "helper/get_di.h"
#include "helper/runtime/busy_source_registry.h"
#include "helper/runtime/detached_task.h"
#include "util/preferences_store.h"

void registerOrder() {
    Get::lazyPut<OrderRepositoryInterface>(
        [] {
            return std::make_shared<OrderRepository>(Get::find<ApiClient>(),
                                                     Get::find<AuthTokenStore>());
        },
        Startup::repositories);
    Get::lazyPut<OrderServiceInterface>(
        [] { return std::make_shared<OrderService>(Get::find<OrderRepositoryInterface>()); },
        Startup::services);
    Get::lazyPut<OrderController>([] {
        auto controller = std::make_shared<OrderController>(Get::find<OrderServiceInterface>(),
                                                            Get::find<PreferencesStore>());
        BusySourceRegistry::join(controller.get(), &OrderController::isLoading,
                                 &OrderController::isLoadingChanged);
        // An assigned delivery man is part of the order: the shown order is fetched again.
        if (auto* deliveryMen = Get::tryFind<DeliveryManController>()) {
            // A plain pointer, because a shared one held by the connection would keep the
            // controller alive; as the connection's receiver it also ends the connection when it
            // is destroyed.
            OrderController* orders = controller.get();
            QObject::connect(deliveryMen, &DeliveryManController::deliveryManAssigned, orders,
                             [orders](qint64 orderId) {
                                 // Only the id is known from the signal, so the other fields keep
                                 // their defaults.
                                 OrderModel order;
                                 order.id = orderId;
                                 runDetached(orders->setOrderDetails(order),
                                             QStringLiteral("pedido após atribuir entregador"));
                             });
        }
        return controller;
    });
    Get::alias<RunningOrdersRefresh, OrderController>();
}
