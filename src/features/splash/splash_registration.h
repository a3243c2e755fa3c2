#pragma once

// Registers the splash repository and service under their interfaces, SplashController for
// creation on its first lookup, and the platform's connectivity watcher unless one is registered
// already. The ApiClient and the preferences store must be registered first.
void registerSplash();

// Registers AutoUpdateController for creation on its first lookup, with the platform's signature
// check and process start. The expected publisher of the installer is the setting
// "update/publisher_name" of the preferences store (the program's name when absent).
void registerAutoUpdate();

// The routes of the start screens: "/splash", "/update", "/privacy-policy" and
// "/terms-and-condition".
void registerSplashRoutes();
