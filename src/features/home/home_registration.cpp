#include "features/home/home_registration.h"

#include "features/home/controllers/home_view_preference_controller.h"
#include "helper/get_di.h"
#include "util/preferences_store.h"

void createHomeViewPreferenceController() {
    Get::putNew<HomeViewPreferenceController>(Get::find<PreferencesStore>());
}
