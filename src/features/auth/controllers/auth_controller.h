#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include <qcoro/qcorotask.h>

#include "api/account_session.h"
#include "common/controller.h"
#include "common/models/response_model.h"
#include "features/auth/domain/models/account_type.h"

class AuthServiceInterface;
struct AuthorizedAccountOption;
struct Response;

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
    // The owner when nothing is stored.
    AccountType getUserType() const;
    // The one test of whether an employee is signed in.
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

    // ---- Signing in ----
    // The sign-in of the full form, for the owner or an employee, from the request to the
    // dashboard: on success the completion below (completeSignIn), on failure the report with the
    // e-mail (reportSignInFailure).
    QCoro::Task<> signIn(AccountType type, QString email, QString password);
    // The same for an account picked on a linked PC, with completeAccountSignIn and the report
    // with the account's name.
    QCoro::Task<> signInWithAccount(AuthorizedAccountOption account, QString password);

    // The steps of those two. Each request answers success "successful" or failure with the
    // message to show, and keeps isLoading set while the answer is handled. A success has started
    // this PC's device registration.
    QCoro::Task<ResponseModel> login(QString email, QString password);
    QCoro::Task<ResponseModel> loginAsEmployee(QString email, QString password);
    // On a PC linked to a restaurant: the picked account ("employee", or "vendor" for the owner).
    // Without a link nothing is sent.
    QCoro::Task<ResponseModel> loginByAccount(qint64 accountId, QString password,
                                              QString accountType);
    // The accounts of the linked restaurant in the server's order (possibly none); none without a
    // link or when the answer is not a list of accounts, which the sign-in screen takes as "no
    // longer linked". A successful answer also refreshes the linked restaurant's name.
    QCoro::Task<std::optional<QList<AuthorizedAccountOption>>> fetchRestaurantAccounts();
    // The push-token step, also run at start when a token is stored; with no push token it sends
    // nothing.
    QCoro::Task<Response> updateToken();

    // What a successful sign-in of the full form goes on with: the log line, the remember-me rule
    // with the texts that were sent, the owner's profile (awaited) and the device link to its first
    // restaurant or the employee's accent colour, the reloads of signedIn(), then the dashboard in
    // place of the whole navigation.
    QCoro::Task<> completeSignIn(bool asEmployee, QString email, QString password);
    // The same for an account picked on a linked PC: no remember-me rule and no new link.
    QCoro::Task<> completeAccountSignIn(AuthorizedAccountOption account);
    // A sign-in that failed: the log line with who tried (the e-mail or the account's name) and
    // the message, and the message in an error snackbar. The user stays where they are.
    void reportSignInFailure(const QString& who, const std::optional<QString>& message);

    static inline const QString notLinkedMessage =
        QStringLiteral("Dispositivo não vinculado a nenhum restaurante.");

Q_SIGNALS:
    // Whoever keeps data of the signed-in account drops it here (the profile above all), so the
    // next sign-in never runs on this account's restaurant.
    void signedOut();
    // The store's open or catalogue status changed on the server; the profile holds it.
    void storeStatusChanged();
    // A sign-in has completed and the dashboard is about to open. The features that keep the
    // account's data from the server (the printers, the fiscal settings) reload it here, connected
    // in their own registrations, without being awaited.
    void signedIn();

private:
    // For the sign-in flows and the registration submission.
    void setLoading(bool loading);
    QCoro::Task<> toggleStoreStatus(bool restaurant);
    // Starts this PC's device registration, not awaited; a missing device session is ignored.
    static void startDeviceRegistration(bool isEmployee);
    // The completion's steps from the profile on.
    QCoro::Task<> finishSignIn(bool employeeAccount, bool linkDevice);

    AuthServiceInterface& _service;
    bool _isLoading = false;
    bool _rememberMe = false;
};
