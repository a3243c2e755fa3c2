#pragma once

// The sign-in feature: its repository and service under their interfaces (built at once, as the
// ApiClient, the preferences store and the secret store are registered), AuthController for its
// first lookup, and the REST layer's AccountSession answered by it.
void registerAuth();
