/*
 * Decides whether a table action may go ahead, either by the signed-in user's modules or by a
 * supervisor's authorization. Each action maps to module names for permitted and to one access key
 * for askSupervisor. The two checks are independent: neither calls the other, so the caller
 * chooses when to ask a supervisor.
 */
#include "features/table/helpers/table_access.h"

#include "features/access_control/controllers/access_control_controller.h"
#include "features/access_control/domain/models/access_authorization_model.h"
#include "features/auth/controllers/auth_controller.h"

QStringList TableAccess::modulesOf(TableAction action) {
    switch (action) {
        case TableAction::reopen:
            return {QStringLiteral("table_reopen")};
        case TableAction::transfer:
        case TableAction::group:
        case TableAction::ungroup:
            return {QStringLiteral("table_transfer_group")};
        case TableAction::reprintConferencia:
            // Holding one of the listed modules is enough. "table_reprint" appears in both reprint
            // lists, so it opens both, while the specific module opens only its own.
            return {QStringLiteral("table_reprint_conferencia"), QStringLiteral("table_reprint")};
        case TableAction::reprintComanda:
            return {QStringLiteral("table_reprint_comanda"), QStringLiteral("table_reprint")};
        case TableAction::deleteOrder:
            return {QStringLiteral("table_delete")};
    }
    // An action without a case gets no modules, so permitted refuses it.
    return {};
}

QString TableAccess::supervisorKeyOf(TableAction action) {
    switch (action) {
        case TableAction::reopen:
            return AccessAction::reopenTable;
        case TableAction::transfer:
            return AccessAction::transferOrder;
        case TableAction::group:
        case TableAction::ungroup:
            return AccessAction::groupTables;
        case TableAction::reprintConferencia:
            return AccessAction::reprintConferencia;
        case TableAction::reprintComanda:
            return AccessAction::reprintComanda;
        // Deleting an order is authorized under the key for cancelling items.
        case TableAction::deleteOrder:
            return AccessAction::cancelItems;
    }
    return QString();
}

bool TableAccess::permitted(const AuthController* auth, TableAction action) {
    if (!auth) return false;
    for (const QString& module : modulesOf(action))
        if (auth->canAccess(module)) return true;
    return false;
}

QCoro::Task<bool> TableAccess::askSupervisor(AccessControlController* access, TableAction action) {
    if (!access) co_return false;
    const QString key = supervisorKeyOf(action);
    auto authorizing = access->authorize(key);
    co_return co_await std::move(authorizing);
}
