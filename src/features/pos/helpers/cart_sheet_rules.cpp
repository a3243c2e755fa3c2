/*
 * Picks the employee a cart sheet starts with and formats an employee's commission and avatar
 * letter, from the arguments alone and without keeping state.
 */
#include "features/pos/helpers/cart_sheet_rules.h"

#include "features/pos/helpers/table_order_placement.h"
#include "util/money_rounding.h"
#include "util/money_text.h"

namespace CartSheetRules {

std::optional<EmployeeModel> initialEmployee(bool signedInAsEmployee, const QString& email,
                                             const QList<EmployeeModel>& employees) {
    if (!signedInAsEmployee) return std::nullopt;
    // An empty e-mail is not searched for, since it would match an employee whose e-mail is blank.
    if (!email.isEmpty())
        for (const EmployeeModel& employee : employees)
            if (employee.email == email) return employee;
    if (employees.isEmpty()) return std::nullopt;
    return employees.first();
}

QString commissionText(const EmployeeModel& employee) {
    // Tested before the missing value, so a percentage without a value reads as "0%".
    if (employee.commissionType == QStringLiteral("percentage"))
        return fixedDecimals(employee.commissionValue.value_or(0), 0) + QLatin1Char('%');
    if (!employee.commissionValue) return QStringLiteral("Sem comissão");
    return pointMoney(*employee.commissionValue);
}

QString avatarLetter(const EmployeeModel& employee) {
    const QString name = TableOrderPlacement::employeeFullName(employee);
    return name.isEmpty() ? QStringLiteral("?") : name.left(1).toUpper();
}

}  // namespace CartSheetRules
