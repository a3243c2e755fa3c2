/*
 * Registers a factory that looks up the preferences store only when it runs and builds the layout
 * controller on it.
 */
#include "features/home/home_registration.h"

#include "features/home/controllers/home_view_preference_controller.h"
#include "helper/get_di.h"
#include "util/preferences_store.h"

void registerHome() {
    Get::lazyPut<HomeViewPreferenceController>(
        [] {
            return std::make_shared<HomeViewPreferenceController>(Get::find<PreferencesStore>());
        },
        Startup::boardLayout);
}
