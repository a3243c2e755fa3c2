/*
 * Forwards staff and role calls from the service interface to the repository interface. Each
 * method awaits the repository's task and returns its result, so absent lists, false flags and
 * exceptions reach the caller as the repository gave them.
 */
#include "features/employee/domain/services/employee_service.h"

#include "features/employee/domain/repositories/employee_repository_interface.h"

// The repository is borrowed, not owned.
EmployeeService::EmployeeService(EmployeeRepositoryInterface& repository)
    : _repository(repository) {}

QCoro::Task<std::optional<QList<EmployeeModel>>> EmployeeService::getEmployeeList() {
    co_return co_await _repository.getEmployeeList();
}

QCoro::Task<bool> EmployeeService::addEmployee(EmployeeModel employee, QString password, bool isAdd,
                                               std::optional<QString> photo) {
    // The arguments are this coroutine's own copies and are not read again, so they can be moved
    // on without another copy.
    co_return co_await _repository.addEmployee(std::move(employee), std::move(password), isAdd,
                                               std::move(photo));
}

QCoro::Task<bool> EmployeeService::deleteEmployee(qint64 id) {
    co_return co_await _repository.deleteEmployee(id);
}

QCoro::Task<std::optional<QList<EmployeeRoleModel>>> EmployeeService::getRoleList() {
    co_return co_await _repository.getRoleList();
}

QCoro::Task<bool> EmployeeService::addRole(QString name, QStringList modules) {
    co_return co_await _repository.addRole(std::move(name), std::move(modules));
}

QCoro::Task<bool> EmployeeService::updateRole(qint64 id, QString name, QStringList modules) {
    co_return co_await _repository.updateRole(id, std::move(name), std::move(modules));
}

QCoro::Task<bool> EmployeeService::deleteRole(qint64 id) {
    co_return co_await _repository.deleteRole(id);
}
