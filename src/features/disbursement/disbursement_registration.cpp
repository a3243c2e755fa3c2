/*
 * Registers factories for the payout repository, service and controller. Each factory looks up
 * what it needs when it runs: the controller asks for the service, the service for the repository
 * and the repository for the API client.
 */
#include "features/disbursement/disbursement_registration.h"

#include "api/api_client.h"
#include "features/disbursement/controllers/disbursement_controller.h"
#include "features/disbursement/domain/repositories/disbursement_repository.h"
#include "features/disbursement/domain/services/disbursement_service.h"
#include "features/payment/controllers/payment_controller.h"
#include "helper/get_di.h"

void registerDisbursement() {
    Get::lazyPut<DisbursementRepositoryInterface>(
        [] { return std::make_shared<DisbursementRepository>(Get::find<ApiClient>()); },
        Startup::repositories);
    Get::lazyPut<DisbursementServiceInterface>(
        [] {
            return std::make_shared<DisbursementService>(
                Get::find<DisbursementRepositoryInterface>());
        },
        Startup::services);
    // The wallet is handed over as a look-up function, not as an object. The controller calls it
    // at each setMethod and copes with null by holding no kinds.
    Get::lazyPut<DisbursementController>([] {
        return std::make_shared<DisbursementController>(
            Get::find<DisbursementServiceInterface>(),
            [] { return Get::tryFind<PaymentController>(); });
    });
}
