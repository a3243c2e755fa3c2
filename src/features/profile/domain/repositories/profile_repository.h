/*
 * Declares the repository that joins the API client, the preferences and the sign-in token store
 * behind one interface. The push token comes from a function handed in at construction, which is
 * called each time a token is to be sent, so a token that changes later is picked up.
 */
#pragma once

#include <functional>

#include "api/auth_token_store.h"
#include "features/profile/domain/repositories/profile_repository_interface.h"

class ApiClient;
class PreferencesStore;

class ProfileRepository final : public ProfileRepositoryInterface {
public:
    // The device's push token. The program has no source of push tokens, so by default it is
    // empty and nothing is sent.
    using PushTokenSource = std::function<QString()>;

    ProfileRepository(ApiClient& apiClient, PreferencesStore& store, AuthTokenStore& tokens,
                      PushTokenSource pushToken = {});

    QCoro::Task<std::optional<ProfileModel>> getProfileInfo() override;
    QCoro::Task<bool> updateProfile(ProfileModel edited, std::optional<QString> photo) override;
    QCoro::Task<ResponseModel> deleteVendor() override;
    QCoro::Task<bool> updateThemeColor(QString hex) override;
    QCoro::Task<std::optional<QString>> getMyThemeColor() override;
    bool isNotificationActive() const override;
    void setNotificationActive(bool active) override;
    QCoro::Task<Response> updatePushToken() override;
    QString getUserToken() const override;

private:
    // The three references are borrowed, not owned: the objects behind them must outlive this
    // repository and its running requests.
    ApiClient& _apiClient;
    PreferencesStore& _store;
    AuthTokenStore& _tokens;
    PushTokenSource _pushToken;
};
