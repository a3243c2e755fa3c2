#pragma once

// The password recovery: its repository and service under their interfaces and
// ForgotPasswordController, each for its first lookup (the wiring builds the repository and the
// service at start). Needs the ApiClient and the secret store registered.
void registerForgotPassword();
