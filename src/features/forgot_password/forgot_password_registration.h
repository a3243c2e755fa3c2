#pragma once

// The password recovery: its repository and service under their interfaces (built at the start's
// first two stages) and ForgotPasswordController for its first lookup. Needs the ApiClient and the
// token store registered.
void registerForgotPassword();
