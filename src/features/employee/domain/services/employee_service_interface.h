/*
 * Sets the contract through which staff and roles are loaded and changed, with each operation an
 * awaitable task. Loads answer with an optional list and changes with a flag.
 */
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/employee/domain/models/employee_model.h"
#include "features/employee/domain/models/employee_role_model.h"

// The staff and roles as the controller uses them; see EmployeeRepositoryInterface.
class EmployeeServiceInterface {
public:
    virtual ~EmployeeServiceInterface() = default;

    // No value means that loading failed; an empty list is a successful answer.
    virtual QCoro::Task<std::optional<QList<EmployeeModel>>> getEmployeeList() = 0;
    virtual QCoro::Task<bool> addEmployee(EmployeeModel employee, QString password, bool isAdd,
                                          std::optional<QString> photo) = 0;
    // False says only that the deletion was not confirmed, without the reason.
    virtual QCoro::Task<bool> deleteEmployee(qint64 id) = 0;
    virtual QCoro::Task<std::optional<QList<EmployeeRoleModel>>> getRoleList() = 0;
    virtual QCoro::Task<bool> addRole(QString name, QStringList modules) = 0;
    virtual QCoro::Task<bool> updateRole(qint64 id, QString name, QStringList modules) = 0;
    virtual QCoro::Task<bool> deleteRole(qint64 id) = 0;
};
