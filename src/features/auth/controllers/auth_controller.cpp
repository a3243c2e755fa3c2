#include "features/auth/controllers/auth_controller.h"

#include "api/response.h"
#include "features/auth/domain/services/auth_service_interface.h"
#include "util/app_logger.h"

AuthController::AuthController(AuthServiceInterface& service, QObject* parent)
    : Controller(parent), _service(service) {}

AuthController::~AuthController() = default;

bool AuthController::isLoggedIn() const {
    return _service.isLoggedIn();
}

bool AuthController::isSignedInOwner() const {
    return isLoggedIn() && !isEmployee();
}

QString AuthController::getUserType() const {
    return _service.getUserType();
}

bool AuthController::isEmployee() const {
    return _service.isEmployee();
}

bool AuthController::canAccess(const QString& key) const {
    return _service.canAccess(key);
}

QStringList AuthController::employeeModules() const {
    return _service.employeeModules();
}

QString AuthController::getUserToken() const {
    return _service.getUserToken();
}

std::optional<qint64> AuthController::getEmployeeRestaurantId() const {
    return _service.getEmployeeRestaurantId();
}

QString AuthController::getEmployeeFirstName() const {
    return _service.getEmployeeFirstName();
}

QString AuthController::getEmployeeLastName() const {
    return _service.getEmployeeLastName();
}

QString AuthController::getEmployeeEmail() const {
    return _service.getEmployeeEmail();
}

QString AuthController::getEmployeePhone() const {
    return _service.getEmployeePhone();
}

QString AuthController::getEmployeeImage() const {
    return _service.getEmployeeImage();
}

QString AuthController::getEmployeeRoleName() const {
    return _service.getEmployeeRoleName();
}

QString AuthController::employeeFullName() const {
    return _service.employeeFullName();
}

bool AuthController::matchesEmployee(const std::optional<QString>& name) const {
    return _service.matchesEmployee(name);
}

bool AuthController::isRestrictedReportViewer() const {
    return _service.isRestrictedReportViewer();
}

std::optional<qint64> AuthController::getLinkedVendorId() const {
    return _service.getLinkedVendorId();
}

QString AuthController::getLinkedVendorName() const {
    return _service.getLinkedVendorName();
}

void AuthController::saveLinkedVendor(qint64 id, const QString& name) {
    _service.saveLinkedVendor(id, name);
}

void AuthController::clearLinkedVendor() {
    _service.clearLinkedVendor();
}

QString AuthController::getUserNumber() const {
    return _service.getUserNumber();
}

QString AuthController::getUserPassword() const {
    return _service.getUserPassword();
}

void AuthController::saveUserCredentials(const QString& number, const QString& password) {
    _service.saveUserCredentials(number, password);
}

QCoro::Task<bool> AuthController::clearUserCredentials() {
    co_return co_await _service.clearUserCredentials();
}

void AuthController::toggleRememberMe() {
    _rememberMe = !_rememberMe;
    notify();
}

void AuthController::setLoading(bool loading) {
    _isLoading = loading;
    notify();
}

QCoro::Task<bool> AuthController::clearSharedData() {
    const bool done = co_await _service.clearSharedData();
    Q_EMIT signedOut();
    co_return done;
}

QCoro::Task<> AuthController::toggleRestaurantClosedStatus() {
    co_await toggleStoreStatus(true);
}

QCoro::Task<> AuthController::toggleCatalogOnlineStatus() {
    co_await toggleStoreStatus(false);
}

QCoro::Task<> AuthController::toggleStoreStatus(bool restaurant) {
    // Two statements: GCC 12 miscompiles co_await in both arms of a conditional expression.
    Response response;
    if (restaurant)
        response = co_await _service.toggleRestaurantClosedStatus();
    else
        response = co_await _service.toggleCatalogOnlineStatus();
    if (response.isOkOrCreated()) {
        AppLogger::instance().log(LogCategory::auth,
                                  restaurant
                                      ? QStringLiteral("Status do restaurante alternado")
                                      : QStringLiteral("Status do catálogo online alternado"),
                                  std::nullopt, LogLevel::info);
        Q_EMIT storeStatusChanged();
    }
    notify();
}
