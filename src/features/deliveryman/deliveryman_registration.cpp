/*
 * Registers how the repository, service and controller are made. Each factory finds the layer
 * beneath it only when it runs, so looking up the controller leads down to the ApiClient.
 */
#include "features/deliveryman/deliveryman_registration.h"

#include "api/api_client.h"
#include "features/deliveryman/controllers/delivery_man_controller.h"
#include "features/deliveryman/domain/repositories/deliveryman_repository.h"
#include "features/deliveryman/domain/services/deliveryman_service.h"
#include "helper/get_di.h"
#include "helper/runtime/busy_source_registry.h"

void registerDeliveryMan() {
    Get::lazyPut<DeliverymanRepositoryInterface>(
        [] { return std::make_shared<DeliverymanRepository>(Get::find<ApiClient>()); },
        Startup::repositories);
    Get::lazyPut<DeliverymanServiceInterface>(
        [] {
            return std::make_shared<DeliverymanService>(
                Get::find<DeliverymanRepositoryInterface>());
        },
        Startup::services);
    Get::lazyPut<DeliveryManController>([] {
        auto controller =
            std::make_shared<DeliveryManController>(Get::find<DeliverymanServiceInterface>());
        // The getter gives the current state and the signal its changes; setLoading() keeps the
        // two in step by setting the flag before it emits.
        BusySourceRegistry::join(controller.get(), &DeliveryManController::isLoading,
                                 &DeliveryManController::isLoadingChanged);
        return controller;
    });
}
