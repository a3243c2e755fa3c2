#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "features/employee/domain/models/employee_model.h"

// The cart sheet's choice of the ordering employee and how the employee list names them.
namespace CartSheetRules {

// An employee user starts with the employee of the same e-mail, else the first of the list; the
// owner starts with nobody.
std::optional<EmployeeModel> initialEmployee(bool signedInAsEmployee, const QString& email,
                                             const QList<EmployeeModel>& employees);
// "10%" for a percentage, "R$ 5.00" for a value, "Sem comissão" without one.
QString commissionText(const EmployeeModel& employee);
// The avatar's letter: the full name's first character in upper case, "?" for no name.
QString avatarLetter(const EmployeeModel& employee);

}  // namespace CartSheetRules
