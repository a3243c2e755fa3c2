#include "features/auth/domain/services/auth_service.h"

#include "features/auth/domain/repositories/auth_repository_interface.h"

AuthService::AuthService(AuthRepositoryInterface& repository) : _repository(repository) {}

bool AuthService::isLoggedIn() const {
    return _repository.isLoggedIn();
}

QString AuthService::getUserType() const {
    return _repository.getUserType();
}

bool AuthService::isEmployee() const {
    return _repository.isEmployee();
}

bool AuthService::canAccess(const QString& key) const {
    return _repository.canAccess(key);
}

QStringList AuthService::employeeModules() const {
    return _repository.employeeModules();
}

QString AuthService::getUserToken() const {
    return _repository.getUserToken();
}

std::optional<qint64> AuthService::getEmployeeRestaurantId() const {
    return _repository.getEmployeeRestaurantId();
}

QString AuthService::getEmployeeFirstName() const {
    return _repository.getEmployeeFirstName();
}

QString AuthService::getEmployeeLastName() const {
    return _repository.getEmployeeLastName();
}

QString AuthService::getEmployeeEmail() const {
    return _repository.getEmployeeEmail();
}

QString AuthService::getEmployeePhone() const {
    return _repository.getEmployeePhone();
}

QString AuthService::getEmployeeImage() const {
    return _repository.getEmployeeImage();
}

QString AuthService::getEmployeeRoleName() const {
    return _repository.getEmployeeRoleName();
}

QString AuthService::employeeFullName() const {
    return _repository.employeeFullName();
}

bool AuthService::matchesEmployee(const std::optional<QString>& name) const {
    return _repository.matchesEmployee(name);
}

bool AuthService::isRestrictedReportViewer() const {
    return _repository.isRestrictedReportViewer();
}

std::optional<qint64> AuthService::getLinkedVendorId() const {
    return _repository.getLinkedVendorId();
}

QString AuthService::getLinkedVendorName() const {
    return _repository.getLinkedVendorName();
}

void AuthService::saveLinkedVendor(qint64 id, const QString& name) {
    _repository.saveLinkedVendor(id, name);
}

void AuthService::clearLinkedVendor() {
    _repository.clearLinkedVendor();
}

QString AuthService::getUserNumber() const {
    return _repository.getUserNumber();
}

QString AuthService::getUserPassword() const {
    return _repository.getUserPassword();
}

void AuthService::saveUserCredentials(const QString& number, const QString& password) {
    _repository.saveUserCredentials(number, password);
}

QCoro::Task<bool> AuthService::clearUserCredentials() {
    co_return co_await _repository.clearUserCredentials();
}

QCoro::Task<bool> AuthService::clearSharedData() {
    co_return co_await _repository.clearSharedData();
}

QCoro::Task<Response> AuthService::toggleRestaurantClosedStatus() {
    co_return co_await _repository.toggleRestaurantClosedStatus();
}

QCoro::Task<Response> AuthService::toggleCatalogOnlineStatus() {
    co_return co_await _repository.toggleCatalogOnlineStatus();
}
