#pragma once

#include "features/access_control/helpers/authorization_prompt.h"

class AccessControlController;

// The program's authorisation prompt: the authorisation dialog over the current page.
class AuthorizationDialogPrompt final : public AuthorizationPrompt {
public:
    explicit AuthorizationDialogPrompt(AccessControlController& controller);

    QCoro::Task<std::optional<VerifiedAccount>> promptForAuthorization(QString actionKey) override;

private:
    AccessControlController& _controller;
};
