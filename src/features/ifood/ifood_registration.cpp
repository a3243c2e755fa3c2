/*
 * Registers the factories of the iFood repository and controller. The repository goes in under its
 * interface type, because the controller's factory looks it up by that type; both find their
 * dependencies through Get.
 */
#include "features/ifood/ifood_registration.h"

#include "api/api_client.h"
#include "features/ifood/controllers/ifood_controller.h"
#include "features/ifood/domain/repositories/ifood_repository.h"
#include "helper/get_di.h"
#include "util/preferences_store.h"

void registerIfood() {
    Get::lazyPut<IfoodRepositoryInterface>(
        [] {
            return std::make_shared<IfoodRepository>(Get::find<ApiClient>(),
                                                     Get::find<PreferencesStore>());
        },
        Startup::repositories);
    Get::lazyPut<IfoodController>(
        [] { return std::make_shared<IfoodController>(Get::find<IfoodRepositoryInterface>()); });
}
