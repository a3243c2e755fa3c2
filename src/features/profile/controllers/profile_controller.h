#pragma once

#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "common/controller.h"
#include "features/profile/domain/models/profile_model.h"
#include "interface/profile_loader.h"

class ProfileServiceInterface;

// The signed-in owner's profile for the whole process, and the account operations around it. Every
// feature reads the current restaurant from here and asks for a reload after changing store data.
class ProfileController final : public Controller, public ProfileLoader {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProfileController)

public:
    explicit ProfileController(ProfileServiceInterface& service, QObject* parent = nullptr);
    ~ProfileController() override;

    // The last profile that loaded; none before the first successful load and after a sign-out.
    const std::optional<ProfileModel>& profileModel() const { return _profile; }
    // Element 0 of the held profile's restaurants; none when there is no such restaurant.
    std::optional<Restaurant> currentRestaurant() const;
    bool isNotificationActive() const { return _notification; }
    bool isLoading() const { return _isLoading; }
    // The new photo chosen on the edit screen.
    const std::optional<QString>& pickedFile() const { return _pickedFile; }

    // Loads the profile; a profile that comes back is held and its colour applied. A failed load
    // keeps what was held.
    QCoro::Task<> getProfile() override;
    // The signed-in account's own accent colour, for an employee who has no profile.
    QCoro::Task<> loadMyThemeColor() override;
    std::optional<ProfileRestaurantLink> firstRestaurantLink() const override;
    // Sends the colour to the server and writes it into the held profile, whatever the answer.
    QCoro::Task<> updateThemeColor(QString hex);
    // Sends the edited names and phone with the picked photo; true on success.
    QCoro::Task<bool> updateUserInfo(ProfileModel edited);
    QCoro::Task<> pickImage();
    // Forgets the picked photo.
    void initData();
    // Removes the owner's account and signs out.
    QCoro::Task<> deleteVendor();
    bool setNotificationActive(bool active);
    QString getUserToken() const;

    // The sign-out's part: the next account never works on this one's restaurant. Answers that
    // were under way when it was called are dropped.
    void clearProfile();

private:
    void applyColor(const std::optional<QString>& hex);

    ProfileServiceInterface& _service;
    std::optional<ProfileModel> _profile;
    bool _notification = true;
    bool _isLoading = false;
    std::optional<QString> _pickedFile;
    // Counts sign-outs, so a load that was under way across one cannot bring the old profile back.
    quint64 _generation = 0;
};
