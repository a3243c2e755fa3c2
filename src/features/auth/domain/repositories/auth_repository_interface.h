#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include <qcoro/qcorotask.h>

#include "api/multipart_parts.h"
#include "api/response.h"
#include "features/auth/domain/models/account_type.h"
#include "interface/repository_interface.h"

// The account store on this PC: who is signed in, what they may do, the linked restaurant and the
// remembered credentials. Every accessor reads the store when it is called.
class AuthRepositoryInterface : public RepositoryInterface {
public:
    ~AuthRepositoryInterface() override = default;

    virtual bool isLoggedIn() const = 0;
    // The stored user type; the owner when none is stored.
    virtual AccountType getUserType() const = 0;
    virtual bool canAccess(const QString& key) const = 0;
    virtual QStringList employeeModules() const = 0;
    virtual QString getUserToken() const = 0;
    virtual std::optional<qint64> getEmployeeRestaurantId() const = 0;
    virtual QString getEmployeeFirstName() const = 0;
    virtual QString getEmployeeLastName() const = 0;
    virtual QString getEmployeeEmail() const = 0;
    virtual QString getEmployeePhone() const = 0;
    virtual QString getEmployeeImage() const = 0;
    virtual QString getEmployeeRoleName() const = 0;
    virtual QString employeeFullName() const = 0;
    virtual bool matchesEmployee(const std::optional<QString>& name) const = 0;
    virtual bool isRestrictedReportViewer() const = 0;

    virtual std::optional<qint64> getLinkedVendorId() const = 0;
    virtual QString getLinkedVendorName() const = 0;
    virtual void saveLinkedVendor(qint64 id, const QString& name) = 0;
    virtual void clearLinkedVendor() = 0;

    virtual QString getUserNumber() const = 0;
    virtual QString getUserPassword() const = 0;
    virtual void saveUserCredentials(const QString& number, const QString& password) = 0;
    virtual QCoro::Task<bool> clearUserCredentials() = 0;

    // The sign-out.
    virtual QCoro::Task<bool> clearSharedData() = 0;

    // The sign-in requests. Refused answers come back whole (the caller words the failure), each
    // body carrying this installation's device id.
    virtual QCoro::Task<Response> login(QString email, QString password) = 0;
    virtual QCoro::Task<Response> loginAsEmployee(QString email, QString password) = 0;
    virtual QCoro::Task<Response> loginByAccount(qint64 vendorId, QString accountType,
                                                 qint64 accountId, QString password) = 0;
    // The accounts of a linked restaurant; a failed answer is reported by the REST client.
    virtual QCoro::Task<Response> fetchRestaurantAccounts(qint64 vendorId) = 0;

    // Puts the token into the REST client's headers and keeps it with the zone topic. False when
    // the secret store could not keep it; the client then holds no token either.
    virtual bool saveUserToken(const QString& token, const QString& zoneTopic) = 0;
    virtual void saveUserType(AccountType type) = 0;
    virtual void removeUserType() = 0;
    virtual void saveEmployeeModules(const QStringList& modules) = 0;
    virtual void saveEmployeeImage(const QString& image) = 0;
    virtual void saveEmployeeRoleName(const QString& roleName) = 0;
    virtual void saveEmployeePersonalData(const QString& firstName, const QString& lastName,
                                          const QString& email, const QString& phone) = 0;
    virtual void saveEmployeeRestaurantId(qint64 restaurantId) = 0;
    // The push-token step: with no push token nothing is sent and a 200 is answered.
    virtual QCoro::Task<Response> updateToken() = 0;

    // The back end flips the state itself; the request carries no wanted state.
    virtual QCoro::Task<Response> toggleRestaurantClosedStatus() = 0;
    virtual QCoro::Task<Response> toggleCatalogOnlineStatus() = 0;

    // The restaurant registration as one multipart request: the text fields in their order, the
    // logo, the cover photo, then the documents.
    virtual QCoro::Task<Response> registerRestaurant(FormFields body, std::optional<QString> logo,
                                                     std::optional<QString> cover,
                                                     QList<MultipartDocument> documents) = 0;
};
