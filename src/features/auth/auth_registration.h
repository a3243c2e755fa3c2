#pragma once

// Creates the account store's repository and service under their interfaces (the ApiClient, the
// preferences store and the secret store must be registered first) and registers AuthController
// for creation on its first lookup.
void registerAuth();
