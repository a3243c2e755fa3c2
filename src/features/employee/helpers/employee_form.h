#pragma once

#include <QList>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/employee/domain/models/employee_model.h"
#include "features/employee/domain/models/employee_role_model.h"

class EmployeeController;

// What the employee form's fields hold, as typed.
struct EmployeeFormInput final {
    QString firstName;
    QString lastName;
    QString email;
    QString phone;
    QString password;
    QString commissionValue;
};

// The employee form's rules, apart from its widgets: what its fields start with, how a save turns
// them into the record sent, and when the access-control section shows.
class EmployeeForm final {
public:
    EmployeeForm() = delete;

    // The phone field of a new employee starts with the dialling code alone, which counts as no
    // phone.
    static inline const QString phonePrefix = QStringLiteral("+55");
    // The percentage field's refusal of a commission above 100 (no key of the language table: it
    // shows as it stands).
    static inline const QString percentCommissionTooHigh =
        QStringLiteral("A comissão em porcentagem não pode passar de 100%.");

    // The phone field's text when the form opens: the employee's phone in edit mode, else the
    // dialling code.
    static QString initialPhone(const std::optional<EmployeeModel>& employee);
    // The commission field's text when the form opens: the value in Brazilian money form (5 →
    // "5,00"), whatever the type; "" without a value.
    static QString initialCommissionText(const EmployeeModel& employee);

    // The value of the commission field for the type: a percentage with "," or "." as decimal
    // separator, a fixed amount as the money mask writes it; 0 for text that does not read; none
    // without a type or with an empty field.
    static std::optional<double> commissionValue(const std::optional<QString>& type,
                                                 const QString& text);

    struct Prepared final {
        // The translation key of the message that stops the save; none when it may go on.
        std::optional<QString> errorKey;
        EmployeeModel employee;
    };
    // The save's checks in order (first name, e-mail, the password of a new employee, the role,
    // a percentage commission of at most 100)
    // and the record filled from the fields on top of the one being edited.
    static Prepared prepare(EmployeeModel employee, const EmployeeFormInput& input, bool isAdd,
                            std::optional<qint64> selectedRoleId,
                            const std::optional<QString>& selectedCommissionType);

    // Only for a stored employee being edited whose selected role, as the role list has it (the
    // first with that id), grants "access_control".
    static bool showsAccessControlSection(bool isUpdate, const EmployeeModel& employee,
                                          const std::optional<QList<EmployeeRoleModel>>& roles,
                                          std::optional<qint64> selectedRoleId);

    // Shows the message that stops the save as an error, or sends the employee through the
    // controller with the form's role, commission type and picked photo; the controller closes the
    // form on success. Answers whether it was saved.
    static QCoro::Task<bool> save(EmployeeController* controller, EmployeeModel employee,
                                  EmployeeFormInput input, bool isAdd);
};
