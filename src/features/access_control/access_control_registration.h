#pragma once

// The access-control feature: AccessControlRepository and then AccessControlController, both
// made at the start's access-control stage; a sign-out drops the account's own settings. The
// ApiClient must be registered. The authorisation dialog behind AccessControlController::authorize
// is the container's AuthorizationPrompt, registered with the feature's routes.
void registerAccessControl();
