/*
 * Declares the service that stands between the controller and the repository, bound to the
 * repository's interface so that another implementation can be passed in.
 */
#pragma once

#include "features/employee/domain/services/employee_service_interface.h"

// A forward declaration is enough here, since only a reference is held; the source file includes
// the full interface to call it.
class EmployeeRepositoryInterface;

// Hands every call to the repository unchanged.
class EmployeeService final : public EmployeeServiceInterface {
public:
    explicit EmployeeService(EmployeeRepositoryInterface& repository);

    QCoro::Task<std::optional<QList<EmployeeModel>>> getEmployeeList() override;
    QCoro::Task<bool> addEmployee(EmployeeModel employee, QString password, bool isAdd,
                                  std::optional<QString> photo) override;
    QCoro::Task<bool> deleteEmployee(qint64 id) override;
    QCoro::Task<std::optional<QList<EmployeeRoleModel>>> getRoleList() override;
    QCoro::Task<bool> addRole(QString name, QStringList modules) override;
    QCoro::Task<bool> updateRole(qint64 id, QString name, QStringList modules) override;
    QCoro::Task<bool> deleteRole(qint64 id) override;

private:
    // Must stay alive while any task started here is still running.
    EmployeeRepositoryInterface& _repository;
};
