/*
 * Defines the profile operations as an abstract class, with the requests as awaitable tasks and
 * the local settings as direct calls. Sending the push token is not offered separately; the
 * repository does it when notifications are switched on.
 */
#pragma once

#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "common/models/response_model.h"
#include "features/profile/domain/models/profile_model.h"

// The profile's operations as the controller uses them.
class ProfileServiceInterface {
public:
    virtual ~ProfileServiceInterface() = default;

    virtual QCoro::Task<std::optional<ProfileModel>> getProfileInfo() = 0;
    virtual QCoro::Task<bool> updateProfile(ProfileModel edited, std::optional<QString> photo) = 0;
    virtual QCoro::Task<ResponseModel> deleteVendor() = 0;
    virtual QCoro::Task<bool> updateThemeColor(QString hex) = 0;
    virtual QCoro::Task<std::optional<QString>> getMyThemeColor() = 0;
    virtual bool isNotificationActive() const = 0;
    virtual void setNotificationActive(bool active) = 0;
    virtual QString getUserToken() const = 0;
};
