/*
 * Registers factories for two chains of objects: repository, service and controller for zones and
 * places, and repository and controller for map tiles. Each factory finds its own dependencies
 * only when it runs, so ApiClient and PreferencesStore must be obtainable by then.
 */
#include "features/location/location_registration.h"

#include <QStandardPaths>
#include "api/api_client.h"

#include "features/location/controllers/location_controller.h"
#include "features/location/controllers/map_tile_controller.h"
#include "features/location/domain/repositories/location_repository.h"
#include "features/location/domain/repositories/map_tile_repository.h"
#include "features/location/domain/services/location_service.h"
#include "helper/get_di.h"
#include "util/preferences_store.h"

void registerLocation() {
    Get::lazyPut<LocationRepositoryInterface>(
        [] {
            return std::make_shared<LocationRepository>(Get::find<ApiClient>(),
                                                        Get::find<PreferencesStore>());
        },
        Startup::repositories);
    // Registered under the interface type, which is what the controller's factory below looks up;
    // a lookup by the concrete class would not match this entry.
    Get::lazyPut<LocationServiceInterface>(
        [] { return std::make_shared<LocationService>(Get::find<LocationRepositoryInterface>()); },
        Startup::services);
    Get::lazyPut<LocationController>(
        [] { return std::make_shared<LocationController>(Get::find<LocationServiceInterface>()); });
    Get::lazyPut<MapTileRepository>([] {
        return std::make_shared<MapTileRepository>(
            Get::find<PreferencesStore>(),
            QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
                QStringLiteral("/map_tiles"));
    });
    Get::lazyPut<MapTileController>(
        [] { return std::make_shared<MapTileController>(Get::find<MapTileRepository>()); });
}
