#pragma once

// The access-control settings screen's route, and the authorisation dialog as the program's
// AuthorizationPrompt, so AccessControlController::authorize asks through it. The access-control
// objects and the sign-in must be registered first.
void registerAccessControlRoutes();
