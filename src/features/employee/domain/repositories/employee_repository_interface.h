#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/employee/domain/models/employee_model.h"
#include "features/employee/domain/models/employee_role_model.h"
#include "interface/repository_interface.h"

// The restaurant's staff and roles on the back end. A failed answer has already been reported by
// the REST client when these see it.
class EmployeeRepositoryInterface : public RepositoryInterface {
public:
    ~EmployeeRepositoryInterface() override = default;

    // The staff on a 200, in the back end's order; none for any other answer. A 200 that is not a
    // list, or an element that breaks the reader's types, throws JsonReadError.
    virtual QCoro::Task<std::optional<QList<EmployeeModel>>> getEmployeeList() = 0;
    // The roles, by the same rules.
    virtual QCoro::Task<std::optional<QList<EmployeeRoleModel>>> getRoleList() = 0;
    // Stores a new employee (isAdd) or updates a stored one, with the photo when one is given.
    // An empty password keeps the stored one.
    virtual QCoro::Task<bool> addEmployee(EmployeeModel employee, QString password, bool isAdd,
                                          std::optional<QString> photo) = 0;
    virtual QCoro::Task<bool> deleteEmployee(qint64 id) = 0;
    virtual QCoro::Task<bool> addRole(QString name, QStringList modules) = 0;
    virtual QCoro::Task<bool> updateRole(qint64 id, QString name, QStringList modules) = 0;
    virtual QCoro::Task<bool> deleteRole(qint64 id) = 0;
};
