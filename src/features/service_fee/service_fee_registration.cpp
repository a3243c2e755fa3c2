/*
 * Registers the factories for the service-fee repository and its controller.
 */
#include "features/service_fee/service_fee_registration.h"

#include "api/api_client.h"
#include "features/service_fee/controllers/service_fee_controller.h"
#include "features/service_fee/domain/repositories/service_fee_repository.h"
#include "helper/get_di.h"

// The lookups sit inside the factories, so ApiClient need not be registered yet when this runs,
// only by the time the repository is made.
void registerServiceFee() {
    Get::lazyPut<ServiceFeeRepository>(
        [] { return std::make_shared<ServiceFeeRepository>(Get::find<ApiClient>()); });
    Get::lazyPut<ServiceFeeController>(
        [] { return std::make_shared<ServiceFeeController>(Get::find<ServiceFeeRepository>()); });
}
