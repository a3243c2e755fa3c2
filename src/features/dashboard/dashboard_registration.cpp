/*
 * Hands the container a factory that builds the NavCustomizationController with the container's
 * own PreferencesStore, looked up when the factory runs.
 */
#include "features/dashboard/dashboard_registration.h"

#include "features/dashboard/controllers/nav_customization_controller.h"
#include "helper/get_di.h"
#include "util/preferences_store.h"

void registerDashboard() {
    Get::lazyPut<NavCustomizationController>(
        [] { return std::make_shared<NavCustomizationController>(Get::find<PreferencesStore>()); },
        Startup::bottomBarSlots);
}
