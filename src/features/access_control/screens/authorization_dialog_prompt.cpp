#include "features/access_control/screens/authorization_dialog_prompt.h"

#include "features/access_control/screens/authorization_dialog.h"

AuthorizationDialogPrompt::AuthorizationDialogPrompt(AccessControlRepository& repository)
    : _repository(repository) {}

QCoro::Task<std::optional<VerifiedAccount>> AuthorizationDialogPrompt::promptForAuthorization(
    QString actionKey) {
    std::optional<VerifiedAccount> account =
        co_await AuthorizationDialog::show(_repository, actionKey);
    co_return account;
}
