#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include <qcoro/qcorotask.h>

#include "api/account_session.h"
#include "common/controller.h"

class AuthServiceInterface;

// The one place every part of the program asks who is signed in and what they may do. Nothing is
// copied into memory: each question reads the account store when it is asked.
class AuthController final : public Controller, public AccountSession {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AuthController)

public:
    explicit AuthController(AuthServiceInterface& service, QObject* parent = nullptr);
    ~AuthController() override;

    bool isLoggedIn() const;
    bool isSignedInOwner() const override;
    QString getUserType() const;
    bool isEmployee() const;
    // An owner passes every key; an employee only the module keys of the role stored at sign-in,
    // compared exactly.
    bool canAccess(const QString& key) const;
    QStringList employeeModules() const;
    QString getUserToken() const;
    std::optional<qint64> getEmployeeRestaurantId() const;
    QString getEmployeeFirstName() const;
    QString getEmployeeLastName() const;
    QString getEmployeeEmail() const;
    QString getEmployeePhone() const;
    QString getEmployeeImage() const;
    QString getEmployeeRoleName() const;
    QString employeeFullName() const;
    // Whether a name (as reports give it) is the signed-in employee's own, ignoring case and runs
    // of blanks.
    bool matchesEmployee(const std::optional<QString>& name) const;
    bool isRestrictedReportViewer() const;

    std::optional<qint64> getLinkedVendorId() const;
    QString getLinkedVendorName() const;
    void saveLinkedVendor(qint64 id, const QString& name);
    void clearLinkedVendor();

    QString getUserNumber() const;
    QString getUserPassword() const;
    void saveUserCredentials(const QString& number, const QString& password);
    QCoro::Task<bool> clearUserCredentials();

    bool isLoading() const { return _isLoading; }
    bool rememberMe() const { return _rememberMe; }
    void toggleRememberMe();

    // The sign-out: removes the token, the user type and the employee's data, keeps the device
    // link and the remembered credentials, then tells signedOut(). Does not navigate.
    QCoro::Task<bool> clearSharedData() override;

    QCoro::Task<> toggleRestaurantClosedStatus();
    QCoro::Task<> toggleCatalogOnlineStatus();

Q_SIGNALS:
    // Whoever keeps data of the signed-in account drops it here (the profile above all), so the
    // next sign-in never runs on this account's restaurant.
    void signedOut();
    // The store's open or catalogue status changed on the server; the profile holds it.
    void storeStatusChanged();

private:
    // For the sign-in flows and the registration submission.
    void setLoading(bool loading);
    QCoro::Task<> toggleStoreStatus(bool restaurant);

    AuthServiceInterface& _service;
    bool _isLoading = false;
    bool _rememberMe = false;
};
