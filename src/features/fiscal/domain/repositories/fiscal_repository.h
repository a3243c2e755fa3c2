/*
 * Declares the fiscal settings source that joins the API client with two local stores. Settings go
 * to the preferences and their CSC to the secret store, both found again by the restaurant's id.
 */
#pragma once

#include "features/fiscal/domain/repositories/fiscal_repository_interface.h"

class ApiClient;
class PreferencesStore;
class SecretStore;

// Kept apart from the constructor's other arguments so that a caller can shorten the wait without
// touching the default.
struct FiscalRepositoryOptions final {
    // The certificate upload's answer must begin within this time of sending.
    int uploadStatusTimeoutMs = 30'000;
};

class FiscalRepository final : public FiscalRepositoryInterface {
public:
    // The client and both stores are borrowed and must outlive this object and its waiting
    // coroutines.
    FiscalRepository(ApiClient& apiClient, PreferencesStore& store, SecretStore& secrets,
                     FiscalRepositoryOptions options = {});

    QCoro::Task<std::optional<Json>> getSettings() override;
    QCoro::Task<FiscalSaveOutcome> saveSettings(Json settings) override;
    QCoro::Task<FiscalCertificateUploadResult> uploadCertificate(QString path,
                                                                 QString password) override;
    QCoro::Task<FiscalConnectionTestResult> testarConexao() override;

    std::optional<Json> storedSettings(const QString& restaurant) const override;
    bool storeSettings(const QString& restaurant, const Json& settings) override;
    bool isPending(const QString& restaurant) const override;
    void setPending(const QString& restaurant, bool pending) override;
    std::optional<QString> lastRestaurant() const override;
    void setLastRestaurant(const std::optional<QString>& restaurant) override;

    // Where one restaurant's copy, CSC and pending mark are kept.
    static QString settingsKey(const QString& restaurant);
    // Restaurant "7" has its CSC under "fiscal_csc_7" in the secret store and its mark under
    // "fiscal_settings_pending_7" in the preferences.
    static QString cscSecretKey(const QString& restaurant);
    static QString pendingKey(const QString& restaurant);
    // One key for the whole PC, without an id, since it is read to find out which restaurant's
    // keys to use.
    static inline const QString lastRestaurantKey = QStringLiteral("fiscal_settings_restaurant");

private:
    ApiClient& _apiClient;
    PreferencesStore& _store;
    SecretStore& _secrets;
    // Copied at construction, so later changes to the caller's options have no effect.
    FiscalRepositoryOptions _options;
};
