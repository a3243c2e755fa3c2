#pragma once

#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/access_control/domain/models/verified_account.h"

// Where a supervisor types a password for an action the signed-in account may not do itself. The
// feature's routes register the one that shows the authorisation dialog (modal, not closed by a
// tap outside); tests register a scripted one.
class AuthorizationPrompt {
public:
    virtual ~AuthorizationPrompt() = default;
    // Completes when the dialog closes: with the account whose password the back end accepted, or
    // none when the user cancelled.
    virtual QCoro::Task<std::optional<VerifiedAccount>> promptForAuthorization(
        QString actionKey) = 0;
};

// The container's prompt; none at once while there is no prompt, so nothing is authorised
// without one.
QCoro::Task<std::optional<VerifiedAccount>> promptForAuthorization(QString actionKey);
