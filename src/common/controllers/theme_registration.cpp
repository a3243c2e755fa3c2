/*
 * The store is looked up when the factory runs; the controller keeps a reference, so the store
 * must outlive it.
 */
#include "common/controllers/theme_registration.h"

#include "common/controllers/theme_controller.h"
#include "helper/get_di.h"
#include "util/preferences_store.h"

void registerTheme() {
    Get::lazyPut<ThemeController>(
        [] { return std::make_shared<ThemeController>(Get::find<PreferencesStore>()); });
}
