/*
 * Declares the repository behind the configuration request and the stored start-up flags. It holds
 * references only, so the client and the store must outlive it.
 */
#pragma once

#include "features/splash/domain/repositories/splash_repository_interface.h"

class ApiClient;
class PreferencesStore;

class SplashRepository final : public SplashRepositoryInterface {
public:
    SplashRepository(ApiClient& apiClient, PreferencesStore& store);

    QCoro::Task<Response> getConfigData() override;
    bool initSharedData() override;
    bool showIntro() const override;
    void setIntro() override;

private:
    ApiClient& _apiClient;
    PreferencesStore& _store;
};
