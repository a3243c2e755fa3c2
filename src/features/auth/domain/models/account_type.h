#pragma once

#include <QString>

#include <optional>

// Who is signed in, or whose account a record names: the restaurant's owner or one of the owner's
// employees. The texts of both spellings live here and nowhere else.
enum class AccountType { owner, employee };

namespace AccountTypes {

// The user type the sign-in stores (and the device sessions report): "vendor_employee" for an
// employee; "vendor", anything else or nothing is the owner.
AccountType fromUserType(const std::optional<QString>& text);
QString userTypeText(AccountType type);

// An account as the back end lists it for choosing ("type"): "vendor" for the owner, "employee"
// for an employee; none for any other text.
std::optional<AccountType> fromAccountKind(const QString& text);
QString accountKindText(AccountType type);

}  // namespace AccountTypes
