/*
 * Holds the signed-in account's own access settings and asks for authorization of guarded actions.
 * Loading and saving wait on the repository, and _generation tells them whether clearMySettings
 * ran meanwhile. Employee settings, the log and account checks pass straight through to the
 * repository and leave the held settings alone.
 */
#include "features/access_control/controllers/access_control_controller.h"

#include "features/access_control/domain/repositories/access_control_repository.h"
#include "features/access_control/helpers/authorization_prompt.h"
#include "features/auth/controllers/auth_controller.h"
#include "helper/get_di.h"

AccessControlController::AccessControlController(AccessControlRepository& repository,
                                                 QObject* parent)
    : Controller(parent), _repository(repository) {}

AccessControlController::~AccessControlController() = default;

QCoro::Task<> AccessControlController::loadMySettings() {
    // Remembered before the wait: if loading starts at generation 0 and a sign-out makes it 1, the
    // late answer is dropped instead of bringing back the former account's settings.
    const quint64 generation = _generation;
    notify();
    const std::optional<AccessControlSettingsModel> loaded = co_await _repository.getMySettings();
    // A failed load keeps the settings already held.
    if (loaded && generation == _generation) _mySettings = *loaded;
    notify();
}

QCoro::Task<bool> AccessControlController::saveMySettings(AccessControlSettingsModel settings) {
    const quint64 generation = _generation;
    _saving = true;
    notify();
    const bool saved = co_await _repository.updateMySettings(settings);
    // The held copy changes only after the repository has accepted it, and only if no clear came
    // in between; the result still tells whether the save itself succeeded.
    if (saved && generation == _generation) _mySettings = settings;
    // Reset whatever the outcome, before the notification, so listeners see the saving state end.
    _saving = false;
    notify();
    co_return saved;
}

QCoro::Task<bool> AccessControlController::authorize(QString actionKey) {
    const std::optional<VerifiedAccount> account = co_await promptForAuthorization(actionKey);
    // No verified account means no permission, and nothing is logged.
    if (!account) co_return false;
    // The password was accepted: the action goes on even when the log entry is refused.
    co_await _repository.logAuthorization(actionKey, account->id, account->type);
    co_return true;
}

QCoro::Task<bool> AccessControlController::authorizeUnlessPermitted(QStringList modules,
                                                                    QString actionKey) {
    // Without the sign-in nobody is known to hold a module, so a supervisor is asked.
    if (const AuthController* auth = Get::tryFind<AuthController>()) {
        // One accessible module is enough to skip the prompt, and such a pass writes no log entry
        // here. An empty list goes on to authorize.
        for (const QString& module : modules) {
            if (auth->canAccess(module)) co_return true;
        }
    }
    co_return co_await authorize(actionKey);
}

QCoro::Task<std::optional<AccessControlSettingsModel>> AccessControlController::employeeSettings(
    qint64 employeeId) {
    co_return co_await _repository.getEmployeeSettings(employeeId);
}

QCoro::Task<QList<AccessAuthorizationModel>> AccessControlController::authorizationLog(
    QString dateFrom, QString dateTo) {
    // The dates are taken by value because a coroutine can outlive its caller's arguments; they
    // are then moved on.
    co_return co_await _repository.listAuthorizations(std::move(dateFrom), std::move(dateTo));
}

QCoro::Task<bool> AccessControlController::saveEmployeeSettings(
    qint64 employeeId, AccessControlSettingsModel settings) {
    co_return co_await _repository.updateEmployeeSettings(employeeId, std::move(settings));
}

QCoro::Task<QList<AuthorizedAccountOption>> AccessControlController::authorizedAccountsFor(
    QString actionKey) {
    co_return co_await _repository.listAuthorizedFor(std::move(actionKey));
}

QCoro::Task<std::optional<VerifiedAccount>> AccessControlController::verifyAccount(
    AuthorizedAccountOption account, QString password) {
    co_return co_await _repository.verifyAccount(account.id, std::move(password), account.type);
}

void AccessControlController::clearMySettings() {
    // Raised before the settings are reset, so a load or save still waiting finds its number out
    // of date and leaves the cleared settings in place.
    ++_generation;
    _mySettings = AccessControlSettingsModel();
    notify();
}
