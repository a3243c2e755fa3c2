#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include <qcoro/qcorotask.h>

#include "api/multipart_parts.h"
#include "api/response.h"
#include "common/models/media_data.h"
#include "common/models/response_model.h"
#include "features/auth/domain/models/account_type.h"
#include "features/auth/domain/models/authorized_account_option.h"

// The sign-in feature's service: it passes every question on to the account store and turns the
// sign-in answers into stored account values.
class AuthServiceInterface {
public:
    virtual ~AuthServiceInterface() = default;

    virtual bool isLoggedIn() const = 0;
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
    virtual QCoro::Task<bool> clearSharedData() = 0;
    virtual QCoro::Task<Response> toggleRestaurantClosedStatus() = 0;
    virtual QCoro::Task<Response> toggleCatalogOnlineStatus() = 0;

    // Success "successful", or failure with the message to show; nothing is stored on failure.
    virtual QCoro::Task<ResponseModel> login(QString email, QString password) = 0;
    virtual QCoro::Task<ResponseModel> manageLogin(Response response) = 0;
    virtual QCoro::Task<ResponseModel> loginAsEmployee(QString email, QString password) = 0;
    virtual QCoro::Task<ResponseModel> manageEmployeeLogin(Response response) = 0;
    // An employee's account is handled as the employee's answer, any other as the owner's.
    virtual QCoro::Task<ResponseModel> loginByAccount(qint64 vendorId, qint64 accountId,
                                                      QString password, QString accountType) = 0;
    // None when the answer is not a list of accounts.
    virtual QCoro::Task<std::optional<QList<AuthorizedAccountOption>>> fetchRestaurantAccounts(
        qint64 vendorId) = 0;
    virtual bool saveUserToken(const QString& token, const QString& zoneTopic) = 0;
    virtual QCoro::Task<Response> updateToken() = 0;

    // ---- Restaurant registration ----
    // The picked image, or none when cancelled or over 2,000,000 bytes (then with a message).
    virtual QCoro::Task<std::optional<QString>> pickImageFromGallery() = 0;
    // One picked file of the types the field allows, or none, by the same size rule.
    virtual QCoro::Task<std::optional<QString>> picFile(std::optional<MediaData> mediaData) = 0;
    // One part per document, in order, under "additional_documents[<field name>][]".
    virtual QList<MultipartDocument> prepareMultipartDocuments(
        const QStringList& documentFieldNames, const QStringList& documents) const = 0;
    // Sends the registration; a 200 or 201 answer has left for the sign-in screen.
    virtual QCoro::Task<Response> registerRestaurant(FormFields body, std::optional<QString> logo,
                                                     std::optional<QString> cover,
                                                     QList<MultipartDocument> documents) = 0;
};
