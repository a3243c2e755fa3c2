#pragma once

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

class AccessControlController;
class AuthController;

// The sensitive actions of the tables floor and who may take them: the owner always; an employee
// whose role grants one of the action's modules; anyone else only with a supervisor's
// authorisation under the action's key.
enum class TableAction {
    reopen,
    transfer,
    group,
    ungroup,
    reprintConferencia,
    reprintComanda,
    deleteOrder,
};

namespace TableAccess {

// The permission modules that let an employee take the action (any one of them).
QStringList modulesOf(TableAction action);
// The key the supervisor's authorisation is asked and logged under.
QString supervisorKeyOf(TableAction action);

// Whether the signed-in user may take the action without a supervisor. Without the sign-in's
// controller nobody is known to hold a module.
bool permitted(const AuthController* auth, TableAction action);
// Asks a supervisor; false when the dialog was cancelled or refused, or there is no one to ask.
QCoro::Task<bool> askSupervisor(AccessControlController* access, TableAction action);

}  // namespace TableAccess
