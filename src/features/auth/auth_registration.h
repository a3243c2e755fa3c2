#pragma once

// The sign-in feature: its repository and service under their interfaces and AuthController, each
// for its first lookup (the wiring builds the repository and the service at start), and the REST
// layer's AccountSession answered by AuthController. Needs the ApiClient, the preferences store
// and the secret store registered.
void registerAuth();
