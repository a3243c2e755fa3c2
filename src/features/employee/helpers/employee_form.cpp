/*
 * Applies the employee form's rules between the typed fields and the record that is sent. The
 * initial texts fill the form; on saving, prepare checks the input and builds the record, and save
 * either shows the refusal or passes the record to the controller. The selected role and
 * commission type come from the controller, not from the typed input.
 */
#include "features/employee/helpers/employee_form.h"

#include "features/employee/controllers/employee_controller.h"
#include "helper/alerts/snackbar.h"
#include "util/decimal_input_formatter.h"
#include "util/messages.h"
#include "util/money_input_formatter.h"

namespace {

// Must match the key in the permissionModules table, since it is compared with the keys stored in
// roles.
const QString accessControlModule = QStringLiteral("access_control");

}  // namespace

// An existing employee without a phone gets an empty field, not the dialling code.
QString EmployeeForm::initialPhone(const std::optional<EmployeeModel>& employee) {
    if (!employee) return phonePrefix;
    return employee->phone.value_or(QString());
}

QString EmployeeForm::initialCommissionText(const EmployeeModel& employee) {
    if (!employee.commissionValue) return QString();
    return MoneyInputFormatter::format(*employee.commissionValue);
}

std::optional<double> EmployeeForm::commissionValue(const std::optional<QString>& type,
                                                    const QString& text) {
    const QString value = text.trimmed();
    if (!type || value.isEmpty()) return std::nullopt;
    // The two types read text by different rules, so the type must be known first: as a
    // percentage, "12,5" gives 12.5. The fixed amount uses the parser of the same formatter that
    // writes the field's initial text.
    if (*type == EmployeeModel::percentageCommission)
        return DecimalInputFormatter::parse(value).value_or(0.0);
    return MoneyInputFormatter::parse(value);
}

// Takes the employee by value and overwrites only the form's fields, so the id, image, vendor,
// restaurant and status of the edited record carry over.
EmployeeForm::Prepared EmployeeForm::prepare(EmployeeModel employee, const EmployeeFormInput& input,
                                             bool isAdd, std::optional<qint64> selectedRoleId,
                                             const std::optional<QString>& selectedCommissionType) {
    const QString firstName = input.firstName.trimmed();
    const QString email = input.email.trimmed();
    QString phone = input.phone.trimmed();
    // Only the bare "+55" counts as no phone; with any further digits the text is kept as typed,
    // apart from outer spaces.
    if (phone == phonePrefix) phone.clear();

    Prepared out;
    // The first failing check wins, so one message is shown at a time. An empty password is
    // refused only for a new employee, as an update may leave it unchanged.
    if (firstName.isEmpty())
        out.errorKey = QStringLiteral("enter_first_name");
    else if (email.isEmpty())
        out.errorKey = QStringLiteral("enter_email_address");
    else if (isAdd && input.password.isEmpty())
        out.errorKey = QStringLiteral("enter_password");
    else if (!selectedRoleId)
        out.errorKey = QStringLiteral("select_role");
    else if (selectedCommissionType == EmployeeModel::percentageCommission &&
             !DecimalInputFormatter::isPercentage(
                 DecimalInputFormatter::parse(input.commissionValue)))
        out.errorKey = percentCommissionTooHigh;
    // On a refusal the employee in the result is still a default one, so callers must look at
    // errorKey before using it.
    if (out.errorKey) return out;

    employee.fName = firstName;
    employee.lName = input.lastName.trimmed();
    employee.email = email;
    employee.phone = phone;
    employee.employeeRoleId = selectedRoleId;
    employee.commissionType = selectedCommissionType;
    // With no type selected this gives no value, so an amount left in the field is not sent
    // without its type.
    employee.commissionValue = commissionValue(selectedCommissionType, input.commissionValue);
    out.employee = std::move(employee);
    return out;
}

bool EmployeeForm::showsAccessControlSection(bool isUpdate, const EmployeeModel& employee,
                                             const std::optional<QList<EmployeeRoleModel>>& roles,
                                             std::optional<qint64> selectedRoleId) {
    // The selectedRoleId test matters for the loop too: two empty optionals compare equal, so
    // without it a role lacking an id would match an absent selection.
    if (!isUpdate || !employee.id || !roles || !selectedRoleId) return false;
    for (const EmployeeRoleModel& role : *roles) {
        // Returns at the first match, so a later role with the same id is not consulted.
        if (role.id == selectedRoleId) return role.moduleList().contains(accessControlModule);
    }
    return false;
}

QCoro::Task<bool> EmployeeForm::save(EmployeeController* controller, EmployeeModel employee,
                                     EmployeeFormInput input, bool isAdd) {
    // Nothing is shown in this case; the caller learns of it only from the false result.
    if (!controller) co_return false;
    Prepared prepared = prepare(std::move(employee), input, isAdd, controller->selectedRoleId(),
                                controller->selectedCommissionType());
    if (prepared.errorKey) {
        showCustomSnackBar(Messages::text(*prepared.errorKey));
        co_return false;
    }
    // The password travels beside the record, which has no field for it, and is passed exactly as
    // typed, without the trimming that the names and e-mail get.
    co_return co_await controller->addEmployee(std::move(prepared.employee), input.password, isAdd);
}
