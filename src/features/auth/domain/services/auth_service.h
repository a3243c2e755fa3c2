/*
 * Declares the concrete sign-in service behind the interface the rest of the feature works with.
 * It is built on one repository held by reference, and the registration calls defined with it pass
 * their data through that repository or through the platform pickers. Plain methods answer at
 * once, while those returning a QCoro task deliver their result after being awaited.
 */
#pragma once

#include "features/auth/domain/services/auth_service_interface.h"

/* A forward declaration is enough for the reference kept here; source files that call the
   repository include its full header. */
class AuthRepositoryInterface;

class AuthService final : public AuthServiceInterface {
public:
    /* Explicit, so a repository does not turn into a service by implicit conversion. The service
       does not own what it is given. */
    explicit AuthService(AuthRepositoryInterface& repository);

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
    QCoro::Task<bool> clearSharedData() override;
    QCoro::Task<Response> toggleRestaurantClosedStatus() override;
    QCoro::Task<Response> toggleCatalogOnlineStatus() override;
    /* Coroutine parameters are taken by value: the frame keeps its own copies, which stay valid
       after a suspension when the caller's strings may be gone. */
    QCoro::Task<ResponseModel> login(QString email, QString password) override;
    QCoro::Task<ResponseModel> manageLogin(Response response) override;
    QCoro::Task<ResponseModel> loginAsEmployee(QString email, QString password) override;
    QCoro::Task<ResponseModel> manageEmployeeLogin(Response response) override;
    QCoro::Task<ResponseModel> loginByAccount(qint64 vendorId, qint64 accountId, QString password,
                                              QString accountType) override;
    /* An empty list and no list are different results, so test the optional before reading the
       accounts. */
    QCoro::Task<std::optional<QList<AuthorizedAccountOption>>> fetchRestaurantAccounts(
        qint64 vendorId) override;
    bool saveUserToken(const QString& token, const QString& zoneTopic) override;
    QCoro::Task<Response> updateToken() override;
    QCoro::Task<std::optional<QString>> pickImageFromGallery() override;
    QCoro::Task<std::optional<QString>> picFile(std::optional<MediaData> mediaData) override;
    QList<MultipartDocument> prepareMultipartDocuments(const QStringList& documentFieldNames,
                                                       const QStringList& documents) const override;
    QCoro::Task<Response> registerRestaurant(FormFields body, std::optional<QString> logo,
                                             std::optional<QString> cover,
                                             QList<MultipartDocument> documents) override;

private:
    /* Must outlive the service and any of its tasks still running, since they reach the repository
       through this reference after resuming. */
    AuthRepositoryInterface& _repository;
};
