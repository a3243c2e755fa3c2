/*
 * Registers the point-of-sale objects with the dependency container, one factory per type. The
 * factories build on each other: the repository goes into the service, the service into the
 * controller, and the controller with the cart placement into the order-taking adapter. Each looks
 * up what it needs when it runs, not when registerPos is called.
 */
#include "features/pos/pos_registration.h"

#include "api/api_client.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/pos/controllers/pos_controller.h"
#include "features/pos/domain/repositories/pos_repository.h"
#include "features/pos/domain/services/pos_service.h"
#include "features/pos/helpers/caixa_order_taking_adapter.h"
#include "features/pos/helpers/product_pricing.h"
#include "features/pos/helpers/table_cart_placement.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/table/controllers/table_controller.h"
#include "helper/get_di.h"
#include "helper/startup.h"
#include "interface/table_printing.h"
#include "util/preferences_store.h"

void registerPos() {
    Get::lazyPut<PosRepositoryInterface>(
        [] {
            return std::make_shared<PosRepository>(Get::find<ApiClient>(),
                                                   Get::find<PreferencesStore>());
        },
        Startup::repositories);
    Get::lazyPut<PosServiceInterface>(
        [] { return std::make_shared<PosService>(Get::find<PosRepositoryInterface>()); },
        Startup::services);
    Get::lazyPut<PosController>([] {
        PosControllerDeps deps;
        // Passed as a function, so the controller asks for the products when it needs them instead
        // of holding a list fixed at construction.
        deps.loadedProducts = [] { return ProductPricing::loadedProducts(); };
        return std::make_shared<PosController>(Get::find<PosServiceInterface>(), std::move(deps));
    });
    Get::lazyPut<TableCartPlacement>([] {
        TableCartPlacementDeps deps;
        // The controller is required and looked up with find; the table and profile controllers
        // come from tryFind and may be null.
        deps.pos = &Get::find<PosController>();
        deps.tables = Get::tryFind<TableController>();
        deps.profile = Get::tryFind<ProfileController>();
        // The lookups sit inside the function, so the name comes from the controllers present when
        // it is asked for.
        deps.creatorName = [] {
            return TableOrderPlacement::creatorName(Get::tryFind<AuthController>(),
                                                    Get::tryFind<ProfileController>());
        };
        deps.printing = [] { return Get::tryFind<TablePrinting>(); };
        return std::make_shared<TableCartPlacement>(std::move(deps));
    });
    Get::lazyPut<CaixaOrderTaking>([] {
        return std::make_shared<CaixaOrderTakingAdapter>(Get::find<PosController>(),
                                                         Get::find<TableCartPlacement>());
    });
}
