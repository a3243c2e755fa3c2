/*
 * Answers a request for authorisation by opening the dialog for the given action and passing on
 * its account, or nothing when it was cancelled.
 */
#include "features/access_control/screens/authorization_dialog_prompt.h"

#include "features/access_control/screens/authorization_dialog.h"

AuthorizationDialogPrompt::AuthorizationDialogPrompt(AccessControlController& controller)
    : _controller(controller) {}

QCoro::Task<std::optional<VerifiedAccount>> AuthorizationDialogPrompt::promptForAuthorization(
    QString actionKey) {
    std::optional<VerifiedAccount> account =
        co_await AuthorizationDialog::show(&_controller, actionKey);
    co_return account;
}
