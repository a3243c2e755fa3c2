#pragma once

// The password recovery: its repository and service under their interfaces (built at once) and
// ForgotPasswordController for its first lookup. The ApiClient and the secret store must be
// registered first.
void registerForgotPassword();
