#pragma once

#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "api/response.h"
#include "common/models/response_model.h"
#include "features/profile/domain/models/profile_model.h"
#include "interface/repository_interface.h"

// The signed-in account on the back end and the profile's local settings.
class ProfileRepositoryInterface : public RepositoryInterface {
public:
    ~ProfileRepositoryInterface() override = default;

    // The profile when the back end answered 200 with a body that reads as one; else none.
    virtual QCoro::Task<std::optional<ProfileModel>> getProfileInfo() = 0;
    // The edited names and phone, and the photo file when one was picked.
    virtual QCoro::Task<bool> updateProfile(ProfileModel edited, std::optional<QString> photo) = 0;
    // Removes the owner's account.
    virtual QCoro::Task<ResponseModel> deleteVendor() = 0;
    virtual QCoro::Task<bool> updateThemeColor(QString hex) = 0;
    // The signed-in account's own "#RRGGBB"; none when it cannot be had.
    virtual QCoro::Task<std::optional<QString>> getMyThemeColor() = 0;
    virtual bool isNotificationActive() const = 0;
    virtual void setNotificationActive(bool active) = 0;
    // Sends this device's push token; answers 200 without a request when there is none.
    virtual QCoro::Task<Response> updatePushToken() = 0;
    // The stored sign-in token; empty when nobody is signed in.
    virtual QString getUserToken() const = 0;
};
