#pragma once

#include <QDateTime>
#include <QString>

#include <optional>
#include <string_view>

class JsonReader;

// The reading rules the service-fee and commission replies share.
namespace StaffEarningReading {

// The value's text form read as a decimal with "."; absent, null or anything that does not read
// (a decimal comma included) gives 0.
double lenientNumber(const JsonReader& r, std::string_view key);
// ISO 8601, with a blank allowed in place of the "T"; none for an absent, null or unreadable
// text. Throws for a value that is not a text.
std::optional<QDateTime> dateTime(const JsonReader& r, std::string_view key);
// A required integer: absent, null or of another kind throws.
qint64 requiredInteger(const JsonReader& r, std::string_view key);

// The employee object's display name (first and last name, blanks trimmed) and its role's name.
struct EmployeeNames {
    std::optional<QString> name;
    std::optional<QString> role;
};
EmployeeNames employeeNames(const JsonReader& r);

}  // namespace StaffEarningReading
