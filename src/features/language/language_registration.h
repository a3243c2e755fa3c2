#pragma once

// The language feature: its repository and service under their interfaces and the
// LocalizationController, each for its first lookup (the wiring builds the repository and the
// service at start; the window's first build makes the controller). Needs the preferences store,
// the secret store and the ApiClient registered.
void registerLanguage();
