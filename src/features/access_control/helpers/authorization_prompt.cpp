/*
 * Looks up the registered AuthorizationPrompt at each call and passes the action key on; with none
 * registered it logs a warning and gives the same answer as a cancelled dialog.
 */
#include "features/access_control/helpers/authorization_prompt.h"

#include "helper/get_di.h"
#include "util/app_logger.h"

QCoro::Task<std::optional<VerifiedAccount>> promptForAuthorization(QString actionKey) {
    AuthorizationPrompt* prompt = Get::tryFind<AuthorizationPrompt>();
    if (!prompt) {
        AppLogger::instance().log(LogCategory::auth,
                                  QStringLiteral("Autorização sem diálogo disponível"), actionKey,
                                  LogLevel::warning);
        co_return std::nullopt;
    }
    co_return co_await prompt->promptForAuthorization(actionKey);
}
