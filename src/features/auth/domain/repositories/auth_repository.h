#pragma once

#include "api/auth_token_store.h"
#include "features/auth/domain/repositories/auth_repository_interface.h"

class ApiClient;
class PreferencesStore;
class SecretStore;

class AuthRepository final : public AuthRepositoryInterface {
public:
    // secrets: the container's SecretStore when null.
    AuthRepository(ApiClient& apiClient, PreferencesStore& store, SecretStore* secrets);

    bool isLoggedIn() const override;
    QString getUserType() const override;
    bool isEmployee() const override;
    bool canAccess(const QString& key) const override;
    QStringList employeeModules() const override;
    QString getUserToken() const override;
    std::optional<qint64> getEmployeeRestaurantId() const override;
    QString getEmployeeFirstName() const override;
    QString getEmployeeLastName() const override;
    QString getEmployeeEmail() const override;
    QString getEmployeePhone() const override;
    QString getEmployeeImage() const override;
    QString getEmployeeRoleName() const override;
    QString employeeFullName() const override;
    bool matchesEmployee(const std::optional<QString>& name) const override;
    bool isRestrictedReportViewer() const override;

    std::optional<qint64> getLinkedVendorId() const override;
    QString getLinkedVendorName() const override;
    void saveLinkedVendor(qint64 id, const QString& name) override;
    void clearLinkedVendor() override;

    QString getUserNumber() const override;
    QString getUserPassword() const override;
    void saveUserCredentials(const QString& number, const QString& password) override;
    QCoro::Task<bool> clearUserCredentials() override;

    QCoro::Task<bool> clearSharedData() override;

    QCoro::Task<Response> toggleRestaurantClosedStatus() override;
    QCoro::Task<Response> toggleCatalogOnlineStatus() override;

private:
    QString text(const QString& key) const;

    ApiClient& _apiClient;
    PreferencesStore& _store;
    SecretStore* _secrets;
    AuthTokenStore _tokens;
};
