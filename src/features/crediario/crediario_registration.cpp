/*
 * Registers a factory for each layer of the house accounts, and each factory looks up the layer
 * below it. A lookup of CreditAccounts thus leads through the controller and the service to the
 * repository and its ApiClient.
 */
#include "features/crediario/crediario_registration.h"

#include "api/api_client.h"
#include "features/crediario/controllers/crediario_controller.h"
#include "features/crediario/controllers/crediario_credit_accounts.h"
#include "features/crediario/domain/repositories/crediario_repository.h"
#include "features/crediario/domain/services/crediario_service.h"
#include "helper/get_di.h"

void registerCrediario() {
    Get::lazyPut<CrediarioRepositoryInterface>(
        [] { return std::make_shared<CrediarioRepository>(Get::find<ApiClient>()); },
        Startup::repositories);
    Get::lazyPut<CrediarioServiceInterface>(
        [] {
            return std::make_shared<CrediarioService>(Get::find<CrediarioRepositoryInterface>());
        },
        Startup::services);
    // Unlike the two registrations above, this one and the next name no startup stage.
    Get::lazyPut<CrediarioController>([] {
        return std::make_shared<CrediarioController>(Get::find<CrediarioServiceInterface>());
    });
    Get::lazyPut<CreditAccounts>(
        [] { return std::make_shared<CrediarioCreditAccounts>(Get::find<CrediarioController>()); });
}
