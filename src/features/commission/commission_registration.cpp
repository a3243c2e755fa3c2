/*
 * Registers factories for the commission repository and its controller; the controller's factory
 * looks up the repository, whose own factory needs an ApiClient that can be found by then.
 */
#include "features/commission/commission_registration.h"

#include "api/api_client.h"
#include "features/commission/controllers/commission_controller.h"
#include "features/commission/domain/repositories/commission_repository.h"
#include "helper/get_di.h"

void registerCommission() {
    Get::lazyPut<CommissionRepository>(
        [] { return std::make_shared<CommissionRepository>(Get::find<ApiClient>()); });
    Get::lazyPut<CommissionController>(
        [] { return std::make_shared<CommissionController>(Get::find<CommissionRepository>()); });
}
