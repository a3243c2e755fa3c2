/*
 * Declares the pass-through between the profile's callers and its repository, so that callers
 * depend on the service interface alone.
 */
#pragma once

#include "features/profile/domain/services/profile_service_interface.h"

class ProfileRepositoryInterface;

// Hands every operation to the repository unchanged.
class ProfileService final : public ProfileServiceInterface {
public:
    explicit ProfileService(ProfileRepositoryInterface& repository);

    QCoro::Task<std::optional<ProfileModel>> getProfileInfo() override;
    QCoro::Task<bool> updateProfile(ProfileModel edited, std::optional<QString> photo) override;
    QCoro::Task<ResponseModel> deleteVendor() override;
    QCoro::Task<bool> updateThemeColor(QString hex) override;
    QCoro::Task<std::optional<QString>> getMyThemeColor() override;
    bool isNotificationActive() const override;
    void setNotificationActive(bool active) override;
    QString getUserToken() const override;

private:
    // Borrowed, not owned: the repository must outlive the service, since every call goes straight
    // through this reference.
    ProfileRepositoryInterface& _repository;
};
