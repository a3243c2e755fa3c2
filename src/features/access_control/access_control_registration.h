#pragma once

// Creates AccessControlRepository and then AccessControlController at once; both live from start.
// The ApiClient and the sign-in must be registered first: a sign-out drops the account's own
// settings. The authorisation dialog behind AccessControlController::authorize is the container's
// AuthorizationPrompt, registered by the window.
void createAccessControl();
