#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "common/controller.h"
#include "features/employee/domain/models/employee_model.h"
#include "features/employee/domain/models/employee_role_model.h"

class EmployeeServiceInterface;

// The restaurant's staff and roles for the whole process, and the state the staff screens share.
// Other features read the staff list from here (waiter pickers, the cash register, the commission
// reports) and call getEmployeeList() first while it was never loaded.
class EmployeeController final : public Controller {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EmployeeController)

public:
    explicit EmployeeController(EmployeeServiceInterface& service, QObject* parent = nullptr);
    ~EmployeeController() override;

    // Absent until a fetch succeeds; a failed fetch keeps what was there.
    const std::optional<QList<EmployeeModel>>& employeeList() const { return _employeeList; }
    const std::optional<QList<EmployeeRoleModel>>& roleList() const { return _roleList; }
    // The staff list's role filter; none shows everybody. Kept between visits of the screen.
    std::optional<qint64> filterRoleId() const { return _filterRoleId; }
    // The employee form's choices.
    std::optional<qint64> selectedRoleId() const { return _selectedRoleId; }
    const std::optional<QString>& pickedImage() const { return _pickedImage; }
    const std::optional<QString>& selectedCommissionType() const { return _selectedCommissionType; }
    // While an add, update or delete runs.
    bool isLoading() const { return _isLoading; }

    // Absent while the list is; with a filter, a new list of that role's employees in list order
    // (empty when none matches).
    std::optional<QList<EmployeeModel>> filteredEmployeeList() const;

    // Fetches the staff, and the roles too while they were never loaded. A list that does not
    // read throws out of here with nothing replaced and no notification.
    QCoro::Task<> getEmployeeList();
    QCoro::Task<> getRoleList();

    void setFilterRole(std::optional<qint64> id);
    void setSelectedRole(std::optional<qint64> id);
    void setSelectedCommissionType(std::optional<QString> type);
    // One picture from the files; a cancelled pick keeps what was picked.
    QCoro::Task<> pickImage();
    void clearPickedImage();

    // The commands close the topmost view and show their message on success, then reload the list
    // they changed without waiting for it; a refusal shows nothing of its own and keeps the view
    // open. Each answers whether it succeeded.
    QCoro::Task<bool> addEmployee(EmployeeModel employee, QString password, bool isAdd);
    QCoro::Task<bool> deleteEmployee(qint64 id);
    // Updates the role with the id, else creates one.
    QCoro::Task<bool> addRole(QString name, QStringList modules, std::optional<qint64> id);
    QCoro::Task<bool> deleteRole(qint64 id);

    // The sign-out's part: the next account never sees this one's staff, and answers that were
    // under way when it was called are dropped.
    void clearData();

private:
    enum class Reload { employees, roles };
    QCoro::Task<bool> runCommand(std::function<QCoro::Task<bool>()> call, QString message,
                                 Reload reload);

    EmployeeServiceInterface& _service;
    std::optional<QList<EmployeeModel>> _employeeList;
    std::optional<QList<EmployeeRoleModel>> _roleList;
    std::optional<qint64> _filterRoleId;
    std::optional<qint64> _selectedRoleId;
    std::optional<QString> _pickedImage;
    std::optional<QString> _selectedCommissionType;
    bool _isLoading = false;
    // Counts sign-outs, so a fetch that was under way across one cannot bring the old lists back.
    quint64 _generation = 0;
};
