#pragma once

#include "features/employee/domain/repositories/employee_repository_interface.h"

class ApiClient;

class EmployeeRepository final : public EmployeeRepositoryInterface {
public:
    explicit EmployeeRepository(ApiClient& apiClient);

    QCoro::Task<std::optional<QList<EmployeeModel>>> getEmployeeList() override;
    QCoro::Task<std::optional<QList<EmployeeRoleModel>>> getRoleList() override;
    QCoro::Task<bool> addEmployee(EmployeeModel employee, QString password, bool isAdd,
                                  std::optional<QString> photo) override;
    QCoro::Task<bool> deleteEmployee(qint64 id) override;
    QCoro::Task<bool> addRole(QString name, QStringList modules) override;
    QCoro::Task<bool> updateRole(qint64 id, QString name, QStringList modules) override;
    QCoro::Task<bool> deleteRole(qint64 id) override;

    // The generic forms of the staff list (each employee's JSON; null when it did not load) and
    // of deleteEmployee (a JSON boolean).
    QCoro::Task<Json> getList(std::optional<int> offset) override;
    QCoro::Task<Json> deleteItem(qint64 id) override;

    // The commission value as the back end's form takes it: the shortest exact decimal with "."
    // that keeps one decimal for a whole number (5 → "5.0", 12.5 → "12.5").
    static QString decimalText(double value);

private:
    ApiClient& _apiClient;
};
