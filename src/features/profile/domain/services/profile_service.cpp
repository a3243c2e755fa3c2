/*
 * Forwards each call to the repository, adding no checks, state or error handling of its own.
 */
#include "features/profile/domain/services/profile_service.h"

#include "features/profile/domain/repositories/profile_repository_interface.h"

ProfileService::ProfileService(ProfileRepositoryInterface& repository) : _repository(repository) {}

QCoro::Task<std::optional<ProfileModel>> ProfileService::getProfileInfo() {
    // This is a plain function, not a coroutine: the caller receives the repository's own task and
    // awaits that directly.
    return _repository.getProfileInfo();
}

QCoro::Task<bool> ProfileService::updateProfile(ProfileModel edited, std::optional<QString> photo) {
    // Both arguments arrive by value and are moved on, which saves a second copy of the profile
    // with its lists.
    return _repository.updateProfile(std::move(edited), std::move(photo));
}

QCoro::Task<ResponseModel> ProfileService::deleteVendor() {
    return _repository.deleteVendor();
}

QCoro::Task<bool> ProfileService::updateThemeColor(QString hex) {
    return _repository.updateThemeColor(std::move(hex));
}

QCoro::Task<std::optional<QString>> ProfileService::getMyThemeColor() {
    return _repository.getMyThemeColor();
}

bool ProfileService::isNotificationActive() const {
    return _repository.isNotificationActive();
}

void ProfileService::setNotificationActive(bool active) {
    _repository.setNotificationActive(active);
}

QString ProfileService::getUserToken() const {
    return _repository.getUserToken();
}
