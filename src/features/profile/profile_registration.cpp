#include "features/profile/profile_registration.h"

#include "api/api_client.h"
#include "features/profile/controllers/advanced_print_controller.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/profile/domain/repositories/profile_repository.h"
#include "features/profile/domain/services/profile_service.h"
#include "helper/get_di.h"
#include "platform/file_dialog_image_picker.h"
#include "util/preferences_store.h"

void registerProfile() {
    Get::lazyPut<ProfileRepositoryInterface>([] {
        return std::make_shared<ProfileRepository>(Get::find<ApiClient>(),
                                                   Get::find<PreferencesStore>());
    });
    Get::lazyPut<ProfileServiceInterface>(
        [] { return std::make_shared<ProfileService>(Get::find<ProfileRepositoryInterface>()); });
    Get::lazyPut<ProfileController>(
        [] { return std::make_shared<ProfileController>(Get::find<ProfileServiceInterface>()); });
    if (!Get::isRegistered<ImagePicker>()) {
        Get::lazyPut<ImagePicker>([] { return std::make_shared<FileDialogImagePicker>(); });
    }
}

void createAdvancedPrintController() {
    Get::putNew<AdvancedPrintController>(Get::find<PreferencesStore>());
}
