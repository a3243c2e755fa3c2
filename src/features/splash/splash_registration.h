#pragma once

// The splash feature: its repository and service under their interfaces (built at the start's
// first two stages), SplashController for its first lookup, and the server configuration it holds
// answered as ServerConfig. The ApiClient and the preferences store must be registered first.
void registerSplash();
