/*
 * Translates AccountType to and from two separate spellings, the stored user type and the listed
 * account kind. The owner is "vendor" in both, but an employee is "vendor_employee" in the first
 * and "employee" in the second, so the two pairs are not interchangeable: fromUserType("employee")
 * gives the owner.
 */
#include "features/auth/domain/models/account_type.h"

namespace {

const QString ownerUserType = QStringLiteral("vendor");
const QString employeeUserType = QStringLiteral("vendor_employee");
const QString ownerAccountKind = QStringLiteral("vendor");
const QString employeeAccountKind = QStringLiteral("employee");

}  // namespace

namespace AccountTypes {

AccountType fromUserType(const std::optional<QString>& text) {
    // Only the exact text makes an employee.
    return text == employeeUserType ? AccountType::employee : AccountType::owner;
}

QString userTypeText(AccountType type) {
    return type == AccountType::employee ? employeeUserType : ownerUserType;
}

// With no default, unlike fromUserType, a caller can tell an unknown text from an owner.
std::optional<AccountType> fromAccountKind(const QString& text) {
    if (text == ownerAccountKind) return AccountType::owner;
    if (text == employeeAccountKind) return AccountType::employee;
    return std::nullopt;
}

QString accountKindText(AccountType type) {
    return type == AccountType::employee ? employeeAccountKind : ownerAccountKind;
}

}  // namespace AccountTypes
