#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include <qcoro/qcorotask.h>

#include "api/account_session.h"
#include "api/multipart_parts.h"
#include "common/controller.h"
#include "common/models/response_model.h"
#include "features/auth/domain/models/account_type.h"
#include "features/auth/domain/models/join_us_collection.h"
#include "features/auth/domain/models/join_us_value.h"
#include "features/auth/domain/models/password_rules.h"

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

    // ---- Restaurant registration ----
    // The form's state outlives the registration screen: a second visit in the same run shows the
    // images, delivery times and password rules of the first.
    const std::optional<QString>& logoFile() const { return _logoFile; }
    const std::optional<QString>& coverFile() const { return _coverFile; }
    // The form's step: 0.4 the store step, 0.8 the owner step.
    double storeStatus() const { return _storeStatus; }
    const QString& storeMinTime() const { return _storeMinTime; }
    const QString& storeMaxTime() const { return _storeMaxTime; }
    const QString& storeTimeUnit() const { return _storeTimeUnit; }
    bool showPassRules() const { return _showPassRules; }
    const PasswordRules& passwordRules() const { return _passwordRules; }
    const std::optional<QList<JoinUsField>>& joinUsFields() const { return _joinUsFields; }
    const std::optional<QList<JoinUsValue>>& joinUsValues() const { return _joinUsValues; }

    // An image over 2,000,000 bytes is refused with a message; a refused or cancelled pick
    // empties the slot.
    QCoro::Task<> pickImageForRegistration(bool isLogo);
    void storeStatusChange(double value, bool willUpdate = true);
    void minTimeChange(const QString& time);
    void maxTimeChange(const QString& time);
    void timeUnitChange(const QString& unit);
    void showHidePass();
    void validPassCheck(const QString& password);
    // Sends the registration; a 200 or 201 answer leaves for the sign-in screen.
    QCoro::Task<> registerRestaurant(FormFields body, QStringList documents,
                                     QStringList documentFieldNames);

    // The extra join-us fields of the configuration and one empty holder per field. Does not
    // notify: the registration screen calls it while it is being built.
    void setJoinUsPageData();
    void setAdditionalText(int field, const QString& text);
    void setAdditionalDate(int field, const QString& date);
    void setAdditionalCheckData(int field, int option, const QString& text);
    QCoro::Task<> pickFile(int field, std::optional<MediaData> mediaData);
    void removeAdditionalFile(int field, int file);
    // The check of the join-us fields at submission; a failure has shown its message.
    JoinUsCollection collectJoinUsData() const;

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

    JoinUsValue* joinUsValueAt(int field, JoinUsValue::Kind kind);

    AuthServiceInterface& _service;
    bool _isLoading = false;
    bool _rememberMe = false;

    std::optional<QString> _logoFile;
    std::optional<QString> _coverFile;
    double _storeStatus = 0.4;
    QString _storeMinTime = QStringLiteral("--");
    QString _storeMaxTime = QStringLiteral("--");
    QString _storeTimeUnit = QStringLiteral("minute");
    bool _showPassRules = false;
    PasswordRules _passwordRules;
    std::optional<QList<JoinUsField>> _joinUsFields;
    std::optional<QList<JoinUsValue>> _joinUsValues;
};
