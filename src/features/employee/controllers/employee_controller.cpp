/*
 * Keeps the staff and role lists with the filter and form choices, and calls notify() when they
 * change so that screens can redraw. Fetches wait for the service and store an answer only if
 * clearData() has not run meanwhile, which they tell from _generation. The four commands wrap
 * their service call in a function and hand it to runCommand(), which handles the loading flag,
 * the closing of the view, the message and the reload.
 */
#include "features/employee/controllers/employee_controller.h"

#include "features/employee/domain/services/employee_service_interface.h"
#include "helper/alerts/snackbar.h"
#include "helper/get_di.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "platform/image_picker.h"
#include "util/messages.h"

namespace {

// Being a plain function, it lets addEmployee() choose its text without a conditional in the
// coroutine body; roleMessage() does the same for addRole().
QString employeeMessage(bool isAdd) {
    return Messages::text(isAdd ? QStringLiteral("employee_added_successfully")
                                : QStringLiteral("employee_updated_successfully"));
}

QString roleMessage(bool isUpdate) {
    return isUpdate ? QStringLiteral("Cargo atualizado com sucesso.")
                    : QStringLiteral("Cargo criado com sucesso.");
}

}  // namespace

// The service is held by reference and used by each fetch and command, so it must outlive the
// controller.
EmployeeController::EmployeeController(EmployeeServiceInterface& service, QObject* parent)
    : Controller(parent), _service(service) {}

EmployeeController::~EmployeeController() = default;

std::optional<QList<EmployeeModel>> EmployeeController::filteredEmployeeList() const {
    if (!_employeeList) return std::nullopt;
    if (!_filterRoleId) return _employeeList;
    QList<EmployeeModel> filtered;
    for (const EmployeeModel& e : *_employeeList)
        if (e.employeeRoleId == _filterRoleId) filtered.append(e);
    return filtered;
}

QCoro::Task<> EmployeeController::getEmployeeList() {
    // The number is copied before the first wait. If it is 0 here and clearData() raises it to 1
    // during the fetch, the comparison fails and the answer is dropped.
    const quint64 generation = _generation;
    std::optional<QList<EmployeeModel>> employees = co_await _service.getEmployeeList();
    if (generation != _generation) co_return;
    if (employees) _employeeList = std::move(employees);
    // Roles already loaded are not fetched again here; getRoleList() is what refreshes them.
    if (!_roleList) {
        std::optional<QList<EmployeeRoleModel>> roles = co_await _service.getRoleList();
        // clearData() can also run during this second wait, so the first check is not enough.
        if (generation != _generation) co_return;
        if (roles) _roleList = std::move(roles);
    }
    // One notification serves both lists, so listeners hear of new staff only after the role fetch
    // has ended too.
    notify();
}

QCoro::Task<> EmployeeController::getRoleList() {
    const quint64 generation = _generation;
    std::optional<QList<EmployeeRoleModel>> roles = co_await _service.getRoleList();
    if (generation != _generation) co_return;
    if (roles) _roleList = std::move(roles);
    notify();
}

void EmployeeController::clearData() {
    // Raising the count makes fetches already waiting give up when they resume; resetting the
    // lists alone would let a late answer fill them again.
    ++_generation;
    _employeeList.reset();
    _roleList.reset();
    _filterRoleId.reset();
    _selectedRoleId.reset();
    _pickedImage.reset();
    _selectedCommissionType.reset();
    notify();
}

void EmployeeController::setFilterRole(std::optional<qint64> id) {
    _filterRoleId = id;
    notify();
}

void EmployeeController::setSelectedRole(std::optional<qint64> id) {
    _selectedRoleId = id;
    notify();
}

void EmployeeController::setSelectedCommissionType(std::optional<QString> type) {
    _selectedCommissionType = std::move(type);
    notify();
}

QCoro::Task<> EmployeeController::pickImage() {
    ImagePicker* picker = Get::tryFind<ImagePicker>();
    // Without a registered picker the call ends quietly and the earlier picture stays.
    if (!picker) co_return;
    std::optional<QString> picked = co_await picker->pickImage(ImageSource::gallery);
    if (!picked) co_return;
    _pickedImage = std::move(picked);
    notify();
}

void EmployeeController::clearPickedImage() {
    _pickedImage.reset();
    notify();
}

// The call is taken by value, so it and what it captured live in this coroutine's frame until the
// service's task ends. The loading flag is raised before the wait and lowered after it on success
// and refusal alike, with a notification each time.
QCoro::Task<bool> EmployeeController::runCommand(std::function<QCoro::Task<bool>()> call,
                                                 QString message, Reload reload) {
    _isLoading = true;
    notify();
    const bool done = co_await call();
    if (done) {
        Navigation::back();
        showCustomSnackBar(message, false);
        if (reload == Reload::employees)
            runDetached(getEmployeeList(), QStringLiteral("recarregar os funcionários"));
        else
            runDetached(getRoleList(), QStringLiteral("recarregar os cargos"));
    }
    _isLoading = false;
    notify();
    co_return done;
}

// Each command builds its message outside conditional expressions, which GCC 12 mishandles in
// coroutine bodies.
QCoro::Task<bool> EmployeeController::addEmployee(EmployeeModel employee, QString password,
                                                  bool isAdd) {
    const QString message = employeeMessage(isAdd);
    // The picture is copied when the command starts, so a later pick or clearPickedImage() does
    // not alter what is sent. The employee and password are moved in, as this coroutine has no
    // further use for them.
    std::function<QCoro::Task<bool>()> call =
        [this, employee = std::move(employee), password = std::move(password), isAdd,
         photo = _pickedImage] { return _service.addEmployee(employee, password, isAdd, photo); };
    const bool done = co_await runCommand(std::move(call), message, Reload::employees);
    co_return done;
}

QCoro::Task<bool> EmployeeController::deleteEmployee(qint64 id) {
    const QString message = Messages::text(QStringLiteral("employee_deleted_successfully"));
    std::function<QCoro::Task<bool>()> call = [this, id] { return _service.deleteEmployee(id); };
    const bool done = co_await runCommand(std::move(call), message, Reload::employees);
    co_return done;
}

QCoro::Task<bool> EmployeeController::addRole(QString name, QStringList modules,
                                              std::optional<qint64> id) {
    // The id decides both the message and the service call: with 7 role 7 is updated, and with
    // none a role is created, even if the name is already in the list.
    const QString message = roleMessage(id.has_value());
    std::function<QCoro::Task<bool>()> call = [this, id, name, modules] {
        // This conditional is in a plain lambda that just returns the service's task, not in a
        // coroutine body, so it keeps to the rule stated above.
        return id ? _service.updateRole(*id, name, modules) : _service.addRole(name, modules);
    };
    const bool done = co_await runCommand(std::move(call), message, Reload::roles);
    co_return done;
}

QCoro::Task<bool> EmployeeController::deleteRole(qint64 id) {
    const QString message = QStringLiteral("Cargo excluído com sucesso.");
    std::function<QCoro::Task<bool>()> call = [this, id] { return _service.deleteRole(id); };
    // Only the roles are fetched again; the loaded staff list and the chosen filter stay as they
    // are.
    const bool done = co_await runCommand(std::move(call), message, Reload::roles);
    co_return done;
}
