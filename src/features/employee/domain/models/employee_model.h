#pragma once

#include <QString>

#include <optional>

#include "features/employee/domain/models/employee_role_model.h"
#include "util/json_fwd.h"

// One staff member: who signs in, the role it belongs to and its commission.
struct EmployeeModel final {
    // Absent for an employee not stored yet.
    std::optional<qint64> id;
    std::optional<QString> fName;
    std::optional<QString> lName;
    // As typed, with its mask.
    std::optional<QString> phone;
    std::optional<QString> email;
    // The photo's file name under the configured vendor image address.
    std::optional<QString> image;
    std::optional<qint64> employeeRoleId;
    std::optional<qint64> vendorId;
    std::optional<qint64> restaurantId;
    // The back end's flag; carried, not used.
    std::optional<qint64> status;
    // As the staff list embeds it.
    std::optional<EmployeeRoleModel> role;
    // "percentage" or "fixed"; absent without commission.
    std::optional<QString> commissionType;
    // The percentage (5 means 5 %) or the fixed amount in reais.
    std::optional<double> commissionValue;

    static inline const QString percentageCommission = QStringLiteral("percentage");
    static inline const QString fixedCommission = QStringLiteral("fixed");

    // Strict: each key holds its type or null (status also true or false, as 1 or 0; role an
    // object), else the read throws JsonReadError; so does a value that is not an object. The
    // commission value is read from the text of whatever stands there as a decimal with "."; text
    // that does not read gives none.
    static EmployeeModel fromJson(const Json& json);
    // The thirteen keys in order, absent values as null, except "role", written only when there
    // is one.
    Json toJson() const;

    bool operator==(const EmployeeModel&) const = default;
};
