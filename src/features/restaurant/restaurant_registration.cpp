/*
 * Registers the builders that connect the restaurant feature: repository, service, controllers,
 * and the two interfaces other code can ask for. Each builder looks up its dependencies when it
 * runs, from the API client through the repository and service to the controllers. Two builders
 * also join their controller to the busy registry, and the store settings one follows the server
 * configuration.
 */
#include "features/restaurant/restaurant_registration.h"

#include "api/api_client.h"
#include "features/restaurant/controllers/product_command_controller.h"
#include "features/restaurant/controllers/restaurant_controller.h"
#include "features/restaurant/controllers/store_settings_controller.h"
#include "features/restaurant/domain/repositories/restaurant_repository.h"
#include "features/restaurant/domain/services/restaurant_service.h"
#include "features/restaurant/helpers/cuisine_selection_adapter.h"
#include "features/splash/controllers/splash_controller.h"
#include "helper/get_di.h"
#include "helper/runtime/busy_source_registry.h"
#include "interface/server_config.h"

void registerRestaurant() {
    Get::lazyPut<RestaurantRepositoryInterface>(
        [] { return std::make_shared<RestaurantRepository>(Get::find<ApiClient>()); },
        Startup::repositories);
    Get::lazyPut<RestaurantServiceInterface>(
        [] {
            // Asks for the repository by its interface, so another implementation can be
            // registered without touching the service.
            return std::make_shared<RestaurantService>(Get::find<RestaurantRepositoryInterface>());
        },
        Startup::services);
    Get::lazyPut<RestaurantController>([] {
        auto controller =
            std::make_shared<RestaurantController>(Get::find<RestaurantServiceInterface>());
        // Its commands run behind the shared confirmation dialog, whose spinner waits for them.
        BusySourceRegistry::join(controller.get(), &RestaurantController::isLoading,
                                 &RestaurantController::changed);
        return controller;
    });
    // Takes the RestaurantController registered above besides the service, as the store settings
    // controller does.
    Get::lazyPut<ProductCommandController>([] {
        return std::make_shared<ProductCommandController>(Get::find<RestaurantServiceInterface>(),
                                                          Get::find<RestaurantController>());
    });
    // Lets callers reach the product commands through the interface, without a builder of its own.
    Get::alias<ProductActionsInterface, ProductCommandController>();
    Get::lazyPut<StoreSettingsController>([] {
        auto controller = std::make_shared<StoreSettingsController>(
            Get::find<RestaurantServiceInterface>(), Get::find<RestaurantController>());
        // The store form's ordering switches start from the configuration, not the store record:
        // the one fetched before the controller was made, then every one fetched later.
        StoreSettingsController* store = controller.get();
        // Shared by the immediate read and the later signal, so both treat an absent mode as
        // switched off.
        const auto takeOrderingModes = [store](const ConfigModel& config) {
            store->setOrderStatus(config.instantOrder.value_or(false),
                                  config.scheduleOrder.value_or(false));
        };
        // Needed because a signal sent before the connection below is not repeated; without it the
        // switches would wait for the next fetch.
        if (const ConfigModel* config = ServerConfig::current()) takeOrderingModes(*config);
        if (auto* splash = Get::tryFind<SplashController>()) {
            // With store as the context object, Qt drops the connection when the controller is
            // destroyed, so the captured pointer is not used afterwards.
            QObject::connect(splash, &SplashController::configReceived, store,
                             [splash, takeOrderingModes] {
                                 // The model is optional even when the signal arrives; without one
                                 // the switches keep their values.
                                 if (splash->configModel())
                                     takeOrderingModes(*splash->configModel());
                             });
        }
        // Adding or removing an opening period runs behind the shared confirmation dialog too.
        BusySourceRegistry::join(store, &StoreSettingsController::scheduleLoading,
                                 &StoreSettingsController::changed);
        return controller;
    });
    // The adapter keeps only a reference to the store settings controller, so that controller has
    // to stay registered for as long as the adapter is used.
    Get::lazyPut<CuisineSelection>([] {
        return std::make_shared<CuisineSelectionAdapter>(Get::find<StoreSettingsController>());
    });
}
