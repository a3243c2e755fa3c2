#include "features/dashboard/dashboard_registration.h"

#include "features/dashboard/controllers/nav_customization_controller.h"
#include "helper/get_di.h"
#include "util/preferences_store.h"

void createNavCustomizationController() {
    Get::putNew<NavCustomizationController>(Get::find<PreferencesStore>());
}
