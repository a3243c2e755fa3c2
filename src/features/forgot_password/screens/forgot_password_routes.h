#pragma once

// "/forgot-password"; "/verification" with "email"; "/reset-password" with "phone", "token" and
// "page".
void registerForgotPasswordRoutes();
