/*
 * Ties the fee feature together by type: the controller asks for the interface, and only the first
 * builder names the concrete repository.
 */
#include "features/delivery_fee/delivery_fee_registration.h"

#include "api/api_client.h"
#include "features/delivery_fee/controllers/delivery_fee_controller.h"
#include "features/delivery_fee/domain/repositories/delivery_fee_repository.h"
#include "helper/get_di.h"
#include "helper/startup.h"

void registerDeliveryFee() {
    Get::lazyPut<DeliveryFeeRepositoryInterface>(
        [] { return std::make_shared<DeliveryFeeRepository>(Get::find<ApiClient>()); },
        Startup::repositories);
    // The lookup sits inside the builder, so the repository must be registered when this runs.
    Get::lazyPut<DeliveryFeeController>([] {
        return std::make_shared<DeliveryFeeController>(Get::find<DeliveryFeeRepositoryInterface>());
    });
}
