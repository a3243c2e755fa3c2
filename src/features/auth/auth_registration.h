#pragma once

// The sign-in feature: its repository and service under their interfaces (built at the start's
// first two stages), AuthController for its first lookup, and the REST layer's AccountSession
// answered by AuthController. Needs the ApiClient, the preferences store, the secret store and
// the token store registered.
void registerAuth();
