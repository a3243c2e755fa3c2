/*
 * Declares the account repository that works on the preferences, the secret store, the token store
 * and the REST client. It owns none of these four and keeps no copy of what they hold, so a value
 * changed through one of them shows at the next call. The device id and the push token come from
 * functions passed in, which are asked whenever a request needs them.
 */
#pragma once

#include <functional>

#include "api/auth_token_store.h"
#include "features/auth/domain/repositories/auth_repository_interface.h"

// Forward declarations are enough, as the class holds only references and a pointer to these
// types.
class ApiClient;
class PreferencesStore;
class SecretStore;

// The stores and the client must outlive this object, and the object must outlive its running
// tasks, since their coroutines use its members after each wait.
class AuthRepository final : public AuthRepositoryInterface {
public:
    // This installation's device id, sent with every sign-in request.
    using DeviceIdSource = std::function<QString()>;
    // The device's push token. The program has no source of push tokens, so by default it is
    // empty and nothing is sent.
    using PushTokenSource = std::function<QString()>;

    // secrets: where the remembered password is kept; null keeps none. tokens: the one way to the
    // stored sign-in token.
    AuthRepository(ApiClient& apiClient, PreferencesStore& store, SecretStore* secrets,
                   AuthTokenStore& tokens, DeviceIdSource deviceId, PushTokenSource pushToken = {});

    bool isLoggedIn() const override;
    AccountType getUserType() const override;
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

    // The answer is true even when the token could not be removed; that failure shows only in the
    // log.
    QCoro::Task<bool> clearSharedData() override;

    QCoro::Task<Response> login(QString email, QString password) override;
    QCoro::Task<Response> loginAsEmployee(QString email, QString password) override;
    QCoro::Task<Response> loginByAccount(qint64 vendorId, QString accountType, qint64 accountId,
                                         QString password) override;
    QCoro::Task<Response> fetchRestaurantAccounts(qint64 vendorId) override;
    // The result must be checked: after false no token is in use, so the caller has to treat the
    // sign-in as failed.
    bool saveUserToken(const QString& token, const QString& zoneTopic) override;
    void saveUserType(AccountType type) override;
    void removeUserType() override;
    void saveEmployeeModules(const QStringList& modules) override;
    void saveEmployeeImage(const QString& image) override;
    void saveEmployeeRoleName(const QString& roleName) override;
    void saveEmployeePersonalData(const QString& firstName, const QString& lastName,
                                  const QString& email, const QString& phone) override;
    void saveEmployeeRestaurantId(qint64 restaurantId) override;
    QCoro::Task<Response> updateToken() override;

    QCoro::Task<Response> toggleRestaurantClosedStatus() override;
    QCoro::Task<Response> toggleCatalogOnlineStatus() override;
    QCoro::Task<Response> registerRestaurant(FormFields body, std::optional<QString> logo,
                                             std::optional<QString> cover,
                                             QList<MultipartDocument> documents) override;

private:
    // Reads a preference, with empty text for an absent one.
    QString text(const QString& key) const;
    bool isEmployee() const;
    QString deviceId() const;
    QCoro::Task<Response> postSignIn(QString path, Json body);

    // Its headers carry the token in use, so a change to the stored token must reach them too.
    ApiClient& _apiClient;
    PreferencesStore& _store;
    // May be null, so each use tests it first.
    SecretStore* _secrets;
    AuthTokenStore& _tokens;
    // May be empty, like the push-token source below; the request then gets an empty text.
    DeviceIdSource _deviceId;
    PushTokenSource _pushToken;
};
